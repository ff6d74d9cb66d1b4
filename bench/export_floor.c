/* The floor of the exports: a plain C program that hands the same cells to
 * libxlsxwriter, every cell a string, and writes the workbook. The cells come
 * from a file of UTF-8 lines, cells separated by tabs (no tab or line end
 * inside a cell). --constant-memory writes the rows as they come, with inline
 * strings, as the table export does. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <xlsxwriter.h>

int main(int argc, char** argv)
{
    lxw_workbook_options options = {0};
    if (argc == 4 && strcmp(argv[1], "--constant-memory") == 0) {
        options.constant_memory = LXW_TRUE;
        ++argv;
        --argc;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: %s [--constant-memory] cells.tsv out.xlsx\n", argv[0]);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in)
        return 1;
    lxw_workbook* workbook = workbook_new_opt(argv[2], &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, NULL);
    char line[65536];
    lxw_row_t row = 0;
    while (fgets(line, sizeof line, in)) {
        line[strcspn(line, "\n")] = '\0';
        lxw_col_t col = 0;
        char* cell = line;
        for (;;) {
            char* tab = strchr(cell, '\t');
            if (tab)
                *tab = '\0';
            if (*cell)
                worksheet_write_string(sheet, row, col, cell, NULL);
            if (!tab)
                break;
            cell = tab + 1;
            ++col;
        }
        ++row;
    }
    fclose(in);
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}

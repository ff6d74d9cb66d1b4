#include "RowProblemWords.h"
#include "Tr.h"

#include <QStringList>
#include <set>

#include "GbkText.h"
#include "RowTexts.h"
#include "SheetRows.h"

namespace {

constexpr int TypeColumn = 1;

// The type names the import reads: the editor's and those of rows that Open built,
// in the window's language where the import reads that one's word too. The codes
// past the five types ("未定义(6)") are read back but are nobody's choice.
QString TypeNames()
{
    QStringList names;
    for (unsigned code = 0; code < 5; ++code) {
        VarRecord probe;
        probe.SetDataType(code);
        for (const RowCells& row : {RowTexts(probe), OpenRowTexts(probe)}) {
            const QString name = Tr(GbkToUtf8(row[TypeColumn]).c_str());
            if (!names.contains(name))
                names << name;
        }
    }
    return names.join(Tr("、"));
}

} // namespace

QString RowProblemHeadline(const QString& text, const SheetImport& import)
{
    std::set<int> rows;
    for (const SheetProblem& p : import.Problems)
        if (p.Row > 0)
            rows.insert(p.Row);
    if (rows.empty())
        return text;
    QString headline = text;
    // The headline's own colon, in either language, gives way to the count's.
    if (headline.endsWith(QString::fromUtf8("：")) || headline.endsWith(QLatin1Char(':')))
        headline.chop(1);
    const QString more = import.UnlistedProblems > 0 ? Tr("，另有未列出的") : QString();
    return headline + Tr("（共 %1 行有误%2）：", static_cast<long long>(rows.size())).arg(rows.size()).arg(more);
}

QString RowProblemDetails(const SheetImport& import)
{
    QString details = Tr(ProblemReport(import));
    if (import.UnknownType)
        details += Tr("本地数据类型可以是：%1\n").arg(TypeNames());
    return details;
}

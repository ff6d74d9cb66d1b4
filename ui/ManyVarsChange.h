#pragma once
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "GbkBytes.h"
#include "Project.h"

// One or more fields set for many variables at once; a field left empty keeps
// each variable's own value. Selector values are the editor's item indices,
// texts GBK.
struct ManyVarsChange {
    std::optional<int> WriteIndex;
    std::optional<int> SafeIndex;
    std::optional<int> DecimalIndex;  // register variables only: a coil has none
    std::optional<Gbk> UnitText;
    std::optional<int> MagnifyIndex;
    std::optional<Gbk> InMinText;
    std::optional<Gbk> InMaxText;
    std::optional<Gbk> OutMinText;
    std::optional<Gbk> OutMaxText;
    std::optional<int> OutTypeIndex;

    bool Empty() const;
};

struct ManyVarsFailure {
    int Row = 0;          // the table's row
    std::string Reason;   // UTF-8, the editor's words
    int TypedBox = -1;    // the scaling limit (ScaleBox) whose typed text is no number; -1: the row's own values
};

struct ManyVarsResult {
    std::vector<VarRecord> After;   // one per row, when no row failed
    std::vector<ManyVarsFailure> Failures;
    bool Ok() const { return Failures.empty(); }
};

// Each row as the editor would store it with the change made in its boxes,
// through the editor's checks; nothing is written.
ManyVarsResult ApplyManyVarsChange(const Project& project, const std::vector<int>& rows, const ManyVarsChange& change);

// The first typed limit that is no number, said once for all its rows:
// "输入最大值“4OOO”不是数字（10 行）"; empty when every failure is a row's own.
QString ManyVarsTypedFailure(const ManyVarsChange& change, const std::vector<ManyVarsFailure>& failures,
                             int& box);

// "第 3 行（温度）：…", one a line.
std::string ManyVarsFailureLines(const Project& project, const std::vector<ManyVarsFailure>& failures);

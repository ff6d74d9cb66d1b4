#pragma once
#include <QDialog>

#include <vector>

#include "Project.h"
#include "ProjectCheck.h"
#include "Prompter.h"

class QPushButton;
class QTreeWidget;

// The lines of a project's problems as the window shows them: a device
// parameter by its label on 通讯设置及下载.
QList<ProblemListLine> ProblemLines(const Project& project, const std::vector<ProjectProblem>& problems);

// The list of a project's problems: one line each, the errors marked. A
// double-click on a line closes the list to go to it.
class ProblemListDialog : public QDialog {
    Q_OBJECT
public:
    ProblemListDialog(const QString& headline, const QList<ProblemListLine>& lines, const QString& proceed,
                      QWidget* parent = nullptr);

    ProblemListAnswer Answer() const { return answer_; }

    QTreeWidget* List = nullptr;
    QPushButton* ButtonProceed = nullptr;  // only with a proceed text
    QPushButton* ButtonClose = nullptr;    // 取消, or 关闭 without a proceed text

private:
    ProblemListAnswer answer_;
};

#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "Project.h"

class Prompter;
class QUndoStack;
class RecentFiles;
class VarTableEditing;

// What the file commands ask of the window.
struct ProjectFilesView {
    // The communication page's values stored into the project; false when
    // refused (and said). CommitShownPage does so only while the page shows.
    std::function<bool()> Commit;
    std::function<bool()> CommitShownPage;
    // The page shows the project's values; the caption follows its file.
    std::function<void()> ShowParams;
    std::function<void()> ShowCaption;
    // Whether closing or opening would lose work, the page's values counted.
    std::function<bool()> Unsaved;
    std::function<void(const std::vector<int>&)> Select;
};

// The project file commands, the cloud export and the variable table files,
// without widgets: the boxes and file dialogs through the prompter, the table
// through its editing, the rest through the view.
class ProjectFiles {
public:
    ProjectFiles(Project& project, Prompter& prompter, VarTableEditing& editing, QUndoStack& history,
                 ProjectFilesView view);

    // Where the projects opened and saved are remembered; none: nothing is.
    void SetRecentFiles(RecentFiles* recent);
    RecentFiles* Recent() const { return recent_; }
    // Where file dialogs start: the current project's folder once it has a file,
    // before that the last project's folder, else the usual project folder.
    QString DialogFolder() const;
    // Asks to save when there are unsaved changes; false when the user cancels
    // or the save did not happen.
    bool ConfirmDiscard();

    void New();
    void Open();
    // Open once a file is chosen; false, with the box said and the project kept,
    // when it cannot be read.
    bool OpenProject(const QString& path);
    void OpenRecent(const QString& path);
    bool Save();
    void SaveAs();
    void Export();
    void ImportTable();
    void ExportTable();

private:
    // The core's refusal of a path that is the open project's file, said.
    bool NotOntoProject(const QString& path);
    // Never onto the open project's file, and onto another existing file only
    // when the user says so.
    bool ExportTargetAllowed(const QString& path);
    // The project's file goes first in the recent list.
    void RememberProject();
    // The folder of the project opened or saved last, while it exists.
    std::optional<QString> RecentFolder() const;

    Project& project_;
    Prompter& prompter_;
    VarTableEditing& editing_;
    QUndoStack& history_;
    ProjectFilesView view_;
    RecentFiles* recent_ = nullptr;
};

#pragma once
// The properties tree window: the left-hand pane of the main window, holding only the tree
// tvwFolders, which always fills it.
#include <QHash>
#include <QIcon>
#include <QWidget>

class TreeView;

class frmTreef : public QWidget {
    Q_OBJECT
public:
    // Runs the window's load (fonts of the language) at once.
    explicit frmTreef(QWidget* parent = nullptr);

    // Gives the window the fonts of the interface language.
    void SetUIStrings();

    TreeView* tvwFolders = nullptr;
    // Pictures of the tree by key: "Morlak", "MorlakKZFeb2012", "CabClose", "CabOpen", "AnyDoc",
    // "OpenFolder".
    QHash<QString, QIcon> ImageList1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
};

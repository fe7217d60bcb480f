#pragma once
// The tree control of the properties tree: a QTreeWidget whose nodes carry a key that is unique
// in the whole tree, an image, a selected image and an expanded image taken from an image list
// by key. A line wider than the tree is cut with an ellipsis and shows whole as its tooltip;
// the tree never scrolls sideways, where a cut would not show.
#include "info/TextRoom.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

class QTreeWidgetItem;

enum class TreeRelationship {
    Child, // the last child of the relative node (a top-level node without relative)
    Next,  // directly after the relative node, under the same parent
};

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Adds a node. A key that is already in the tree, or a relative that is not in this tree,
    // throws VbError and adds nothing.
    QTreeWidgetItem* Add(QTreeWidgetItem* relative, TreeRelationship relationship, const QString& key,
                         const QString& text, const QString& image = QString(),
                         const QString& selectedImage = QString());
    // The same with the relative given by key (an empty key: no relative).
    QTreeWidgetItem* Add(const QString& relativeKey, TreeRelationship relationship, const QString& key,
                         const QString& text, const QString& image = QString(),
                         const QString& selectedImage = QString());

    // Adds (key, text) nodes as the last children of parent, all with the same pictures, in one
    // insertion. The nodes before the first key already taken are added; that key throws VbError.
    // Nodes taken out of the tree before (plain leaves) may be handed in to serve as the new
    // nodes; the ones not needed are deleted.
    void AddChildren(QTreeWidgetItem* parent, const QList<std::pair<QString, QString>>& keysAndTexts,
                     const QString& image, const QString& selectedImage, QList<QTreeWidgetItem*> reusable = {});

    // The node with the key, or nullptr.
    QTreeWidgetItem* Node(const QString& key) const;
    bool Contains(const QTreeWidgetItem* node) const;
    static QString Key(const QTreeWidgetItem* node);

    // Removes a node with its descendants; an absent key or node throws VbError.
    void Remove(const QString& key);
    void Remove(QTreeWidgetItem* node);
    // Removes every node.
    void Clear();
    int Count() const;

    // The first node added and still present (the top node).
    QTreeWidgetItem* TopNode() const;
    // First child and next sibling, nullptr when there is none.
    static QTreeWidgetItem* Child(const QTreeWidgetItem* node);
    static QTreeWidgetItem* Next(const QTreeWidgetItem* node);

    void SetExpandedImage(QTreeWidgetItem* node, const QString& image);
    // Expands or collapses a node (its children stay either way).
    void SetExpanded(QTreeWidgetItem* node, bool expanded);

    // The pictures looked up by key.
    void SetImageList(const QHash<QString, QIcon>& images);
    const QHash<QString, QIcon>& ImageList() const { return m_images; }
    // Key of the picture the node shows now (the expanded image while expanded, when it has one).
    static QString ShownImage(const QTreeWidgetItem* node);

    // Whether the node's line is cut at the tree's right edge (as it is drawn now).
    bool IsCut(const QTreeWidgetItem* node) const;
    // The width the tree needs to show every line whole, its nodes expanded or not, with room for
    // a value of "1234.567 mm" where a line shows a value (its frame and scroll bar included).
    int OpeningWidth() const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateIcon(QTreeWidgetItem* node);
    // The key index follows every insertion and removal of nodes, however made.
    void IndexKeys(QTreeWidgetItem* node);
    void UnindexKeys(QTreeWidgetItem* node);
    void ReindexAll();
    // The width a node's line needs from its left edge (indentation, picture and text), and
    // without its indentation.
    int LineWidth(const QTreeWidgetItem* node) const;
    int ItemWidth(const QTreeWidgetItem* node) const;
    QHash<QString, QIcon> m_images;
    QHash<QString, QTreeWidgetItem*> m_keys;  // every node of the tree by its key
    bool m_indexedAhead = false;              // the nodes being inserted are in m_keys already
    QHash<QString, QIcon> m_icons;            // composed icons by image and selected image
    mutable TextWidths m_textWidths;
};

// The tree control of the properties tree window; set by the start-up when it builds the top node.
extern QPointer<TreeView> gTreeView;

/*
 * Shows a tree of keyed nodes and keeps a hash from key to node beside it, so that a lookup needs
 * no walk. The model's own signals maintain the hash: inserted rows are indexed, rows about to go
 * are unindexed, and a reset rebuilds it. AddChildren is the exception, as it enters its keys
 * first and mutes the insertion handler. Nodes hold their pictures as keys, from which UpdateIcon
 * composes a cached icon when the expanded state or the image list changes. The width methods work
 * out what a line needs, for the tooltips of cut lines and for the opening width.
 */
#include "model/TreeView.h"

#include "core/modHelpers.h"
#include "model/ModelTypes.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QScopeGuard>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>

// A QPointer turns null by itself when the tree is deleted, so test it before use.
QPointer<TreeView> gTreeView;

namespace {

// Roles in column 0 for the node's key and its three picture keys. They must stay distinct, or one
// value would overwrite another.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;
constexpr int kExpandedImageRole = Qt::UserRole + 4;

constexpr int kErrKeyNotUnique = 35602;
constexpr int kErrElementNotFound = 35601;

} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    // The line fills the tree's width; a longer one is cut with an ellipsis, never hidden past
    // the edge of a view scrolled sideways.
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    // Catches rows inserted by any route, also through the plain QTreeWidget calls, and takes in
    // whole subtrees because IndexKeys descends.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (m_indexedAhead)
            return;
        for (int row = first; row <= last; ++row)
            IndexKeys(itemFromIndex(model()->index(row, 0, parent)));
    });
    // Must run before the rows go, while the nodes and their descendants can still be reached to
    // read their keys.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row)
                    UnindexKeys(itemFromIndex(model()->index(row, 0, parent)));
            });
    // clear() resets the model and does not announce the rows one by one, so the index is rebuilt
    // here.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { ReindexAll(); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { UpdateIcon(item); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { UpdateIcon(item); });
}

TreeView::~TreeView()
{
    // The model outlives this part of the object (the base class deletes it with its items):
    // its last signals must not reach the members already gone.
    disconnect(model(), nullptr, this, nullptr);
}

// Both checks come before the node is made, so a throw leaves nothing to free. With Next and no
// relative, the node goes last at top level.
QTreeWidgetItem* TreeView::Add(QTreeWidgetItem* relative, TreeRelationship relationship, const QString& key,
                               const QString& text, const QString& image, const QString& selectedImage)
{
    if (relative && !Contains(relative))
        throw VbError(kErrElementNotFound, "Element not found");
    if (Node(key))
        throw VbError(kErrKeyNotUnique, "Key is not unique in collection");

    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // The key must be on the node before the insertion below, whose signal reads it to fill the
    // index.
    item->setData(0, kKeyRole, key);
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    // The icon is set before the node joins the tree: no change signal for it.
    UpdateIcon(item);
    if (relationship == TreeRelationship::Child) {
        if (relative)
            relative->addChild(item);
        else
            addTopLevelItem(item);
    } else if (!relative) {
        addTopLevelItem(item);
    } else if (QTreeWidgetItem* parent = relative->parent()) {
        parent->insertChild(parent->indexOfChild(relative) + 1, item);
    } else {
        insertTopLevelItem(indexOfTopLevelItem(relative) + 1, item);
    }
    return item;
}

// Works in two phases: first every node is made or reused and entered in the index, then all are
// inserted together. The method owns the nodes in reusable from the start: each one ends up in the
// tree or is deleted.
void TreeView::AddChildren(QTreeWidgetItem* parent, const QList<std::pair<QString, QString>>& keysAndTexts,
                           const QString& image, const QString& selectedImage, QList<QTreeWidgetItem*> reusable)
{
    // A node is used again only when nothing but its text and key is to change.
    const auto plain = [&](const QTreeWidgetItem* item) {
        return item->childCount() == 0 && !item->data(0, kExpandedImageRole).isValid()
            && item->data(0, kImageRole).toString() == image
            && item->data(0, kSelectedImageRole).toString() == selectedImage;
    };
    auto spare = reusable.begin();
    // Set up before the parent check, so that a throw there frees the reusable nodes too. It holds
    // spare by reference and so deletes just the nodes not yet taken from the list.
    const auto deleteSpare = qScopeGuard([&] { qDeleteAll(spare, reusable.end()); });
    if (!parent || !Contains(parent))
        throw VbError(kErrElementNotFound, "Element not found");
    QList<QTreeWidgetItem*> items;
    items.reserve(keysAndTexts.size());
    m_keys.reserve(m_keys.size() + keysAndTexts.size());
    // New nodes are copies of one made with the pictures: they share its data until given
    // their own text and key.
    std::unique_ptr<QTreeWidgetItem> pattern;
    bool taken = false;
    // The keys go into the index as the nodes are made (a key given twice is found taken), so the
    // insertion below need not read them back.
    for (const auto& [key, text] : keysAndTexts) {
        // The next line adds an entry when the key is new, so an unchanged size means the key was
        // taken: with 10 keys a new one makes 11, a known one leaves 10.
        const qsizetype known = m_keys.size();
        // This reference is filled further down. Nothing in between may add to m_keys, since a
        // growing hash can move its entries.
        QTreeWidgetItem*& slot = m_keys[key];
        if (m_keys.size() == known) {
            taken = true;
            break;
        }
        QTreeWidgetItem* item = nullptr;
        while (!item && spare != reusable.end()) {
            // Stepping past a candidate takes it out of the guard's range, so one that does not
            // fit has to be deleted here.
            QTreeWidgetItem* candidate = *spare++;
            if (plain(candidate))
                item = candidate;
            else
                delete candidate;
        }
        if (item) {
            item->setText(0, text);
            item->setData(0, kKeyRole, key);
        } else {
            // Made on first need: when the reusable leaves suffice, no pattern is built.
            if (!pattern) {
                pattern = std::make_unique<QTreeWidgetItem>();
                pattern->setText(0, QString());
                pattern->setData(0, kKeyRole, QString());
                pattern->setData(0, kImageRole, image);
                pattern->setData(0, kSelectedImageRole, selectedImage);
                UpdateIcon(pattern.get());
            }
            item = new QTreeWidgetItem(*pattern);
            item->setText(0, text);
            item->setData(0, kKeyRole, key);
        }
        slot = item;
        items.append(item);
    }
    // One insertion: the tree hears of the rows once.
    m_indexedAhead = true;
    // A guard resets the flag, so that an exception during the insertion cannot leave later
    // insertions unindexed.
    const auto indexAgain = qScopeGuard([&] { m_indexedAhead = false; });
    parent->addChildren(items);
    // Thrown only after the insertion: the keys before the duplicate are already in the index, and
    // leaving earlier would have them point to nodes outside the tree.
    if (taken)
        throw VbError(kErrKeyNotUnique, "Key is not unique in collection");
}

QTreeWidgetItem* TreeView::Add(const QString& relativeKey, TreeRelationship relationship, const QString& key,
                               const QString& text, const QString& image, const QString& selectedImage)
{
    QTreeWidgetItem* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = Node(relativeKey);
        if (!relative)
            throw VbError(kErrElementNotFound, "Element not found");
    }
    return Add(relative, relationship, key, text, image, selectedImage);
}

// A property with a long list of details (a passes table of thousands of rows) looks its node
// up once per row: the lookup must not walk the tree.
QTreeWidgetItem* TreeView::Node(const QString& key) const
{
    return m_keys.value(key, nullptr);
}

void TreeView::IndexKeys(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString key = Key(node);
    // The first node with a key keeps it. Nodes inserted past Add may repeat a key, and they do
    // not displace the one already indexed.
    if (!m_keys.contains(key))
        m_keys.insert(key, node);
    for (int i = 0; i < node->childCount(); ++i)
        IndexKeys(node->child(i));
}

void TreeView::UnindexKeys(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const auto it = m_keys.constFind(Key(node));
    // Erases the entry only if it points to this very node, so removing a second node with the
    // same key leaves the first one findable.
    if (it != m_keys.constEnd() && *it == node)
        m_keys.erase(it);
    for (int i = 0; i < node->childCount(); ++i)
        UnindexKeys(node->child(i));
}

void TreeView::ReindexAll()
{
    m_keys.clear();
    for (int i = 0; i < topLevelItemCount(); ++i)
        IndexKeys(topLevelItem(i));
}

bool TreeView::Contains(const QTreeWidgetItem* node) const
{
    return node && node->treeWidget() == this;
}

QString TreeView::Key(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

void TreeView::Remove(const QString& key)
{
    QTreeWidgetItem* node = Node(key);
    if (!node)
        throw VbError(kErrElementNotFound, "Element not found");
    Remove(node);
}

void TreeView::Remove(QTreeWidgetItem* node)
{
    if (!Contains(node))
        throw VbError(kErrElementNotFound, "Element not found");
    // The item's destructor takes it out of the model, and the signal sent on the way removes the
    // keys of the whole subtree from the index.
    delete node; // takes its descendants with it
}

void TreeView::Clear()
{
    clear();
}

int TreeView::Count() const
{
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it)
        ++n;
    return n;
}

QTreeWidgetItem* TreeView::TopNode() const
{
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

QTreeWidgetItem* TreeView::Child(const QTreeWidgetItem* node)
{
    return node && node->childCount() > 0 ? node->child(0) : nullptr;
}

// A top-level node has no parent item, so its siblings are looked up in the tree itself. A node
// outside any tree has no next one.
QTreeWidgetItem* TreeView::Next(const QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    if (QTreeWidgetItem* parent = node->parent()) {
        const int i = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
        return i + 1 < parent->childCount() ? parent->child(i + 1) : nullptr;
    }
    QTreeWidget* tree = node->treeWidget();
    if (!tree)
        return nullptr;
    const int i = tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
    return i + 1 < tree->topLevelItemCount() ? tree->topLevelItem(i + 1) : nullptr;
}

void TreeView::SetExpandedImage(QTreeWidgetItem* node, const QString& image)
{
    if (!node)
        return;
    node->setData(0, kExpandedImageRole, image);
    UpdateIcon(node);
}

void TreeView::SetExpanded(QTreeWidgetItem* node, bool expanded)
{
    if (!node)
        return;
    node->setExpanded(expanded);
    // Done here as well, so that the picture is right even when the expanded or collapsed signal
    // does not arrive, for instance with signals blocked.
    UpdateIcon(node);
}

void TreeView::SetImageList(const QHash<QString, QIcon>& images)
{
    m_images = images;
    // The cached icons were drawn from the former pictures, so they must go before the nodes are
    // given new ones.
    m_icons.clear();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        UpdateIcon(*it);
}

QString TreeView::ShownImage(const QTreeWidgetItem* node)
{
    if (!node)
        return QString();
    const QString expanded = node->data(0, kExpandedImageRole).toString();
    if (node->isExpanded() && !expanded.isEmpty())
        return expanded;
    return node->data(0, kImageRole).toString();
}

void TreeView::UpdateIcon(QTreeWidgetItem* node)
{
    const QString shown = ShownImage(node);
    const QString selected = node->data(0, kSelectedImageRole).toString();
    // One known picture of the two is enough for an icon. With neither, an icon set earlier is
    // cleared.
    if (!m_images.contains(shown) && !m_images.contains(selected)) {
        node->setIcon(0, QIcon());
        return;
    }
    // Many nodes show the same pair of pictures: each pair is drawn once.
    const QString pair = shown + QLatin1Char('\n') + selected;
    // The line break inside pair keeps the two keys apart: "ab" with "c" and "a" with "bc" would
    // otherwise share one entry.
    auto cached = m_icons.constFind(pair);
    if (cached == m_icons.constEnd()) {
        QIcon icon;
        const QSize size = iconSize();
        if (m_images.contains(shown))
            icon.addPixmap(m_images.value(shown).pixmap(size), QIcon::Normal);
        if (m_images.contains(selected))
            icon.addPixmap(m_images.value(selected).pixmap(size), QIcon::Selected);
        cached = m_icons.insert(pair, icon);
    }
    node->setIcon(0, *cached);
}

int TreeView::ItemWidth(const QTreeWidgetItem* node) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegate()->sizeHint(option, indexFromItem(node)).width();
}

int TreeView::LineWidth(const QTreeWidgetItem* node) const
{
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    // With root decoration the top level is indented too: a node at depth 2 with an indentation of
    // 20 starts at (2 + 1) * 20 = 60.
    return (depth + (rootIsDecorated() ? 1 : 0)) * indentation() + ItemWidth(node);
}

bool TreeView::IsCut(const QTreeWidgetItem* node) const
{
    if (!node || node->treeWidget() != this)
        return false;
    // The node's rectangle starts after its indentation; the line fills the view's width.
    const QRect shown = visualItemRect(node);
    // A line starting at 40 and needing 170 ends at 210 and is cut in a view 200 wide. A node
    // under a collapsed parent has no valid rectangle and does not count as cut.
    return shown.isValid() && shown.left() + ItemWidth(node) > viewport()->width();
}

// Visits collapsed branches too and computes each width from the node's depth, since a node that
// is not shown has no rectangle to measure.
int TreeView::OpeningWidth() const
{
    const QString allowance = QStringLiteral("1234.567 mm");
    const int valueRoom = m_textWidths.Width(font(), allowance);
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it) {
        const QString text = (*it)->text(0);
        // In "Pitch = 1.5 mm" the separator is at 5, so the value starts at 8. If that value
        // measures 40 and the allowance 70, the line gets 30 more; a line without a separator gets
        // nothing.
        const int equals = text.indexOf(QStringLiteral(" = "));
        // A value shown now is replaced by a later one: room for the wider of the two.
        const int value = equals < 0 ? 0 : std::max(0, valueRoom - m_textWidths.Width(font(), text.mid(equals + 3)));
        widest = std::max(widest, LineWidth(*it) + value);
    }
    // The scroll bar is counted even while none is shown, so that one appearing later does not cut
    // the widest line.
    return widest + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool TreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QTreeWidgetItem* node = itemAt(help->pos());
        if (node && IsCut(node))
            QToolTip::showText(help->globalPos(), node->text(0), viewport(), visualItemRect(node));
        else
            QToolTip::hideText();
        // Reported as handled in both cases, so the base class does not go on to show a tooltip of
        // its own.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

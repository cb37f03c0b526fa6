/*
 * Shows one open folder as a tree of its ancestors, itself and its subfolders, rebuilt from
 * scratch at each change. Every row carries its full path as item data. A double-click or Enter
 * only emits openRequested with that path; the list changes when the owner answers with setPath(),
 * which reads the subfolders first and then calls rebuild(). The path line is cut to the frame's
 * width, so it is worked out again on each resize.
 */
#include "FolderList.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QVBoxLayout>

namespace docwizard {

namespace {
// The item data role that holds a row's absolute path; the text shows only the folder's name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPixels = 10;

// The folders from the root down to `folder`, each as an absolute "/" path.
QStringList chainTo(const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    chain.prepend(dir.absolutePath());
    // For /home/user/docs the chain is /, /home, /home/user and /home/user/docs. It stops early if
    // a parent cannot be entered, but `folder` itself is always in it, which rebuild() needs.
    while (!dir.isRoot() && dir.cdUp()) {
        chain.prepend(dir.absolutePath());
    }
    return chain;
}

QString rowName(const QString& folder) {
    const QDir dir(folder);
    // A root has no directory name, so its whole path is shown instead of an empty row.
    return dir.isRoot() ? QDir::toNativeSeparators(folder) : dir.dirName();
}
// The rows are always open, so the tree draws no expand arrows: the indent alone shows the nesting.
class NoBranchArrows final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};
} // namespace

void FolderTree::keyPressEvent(QKeyEvent* event) {
    // The key is used up here when a row is current; otherwise the base class handles it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit openRowRequested(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// `drives` is kept by reference and must outlive the list.
FolderList::FolderList(const platform::Drives& drives, QWidget* parent)
    : QFrame(parent), m_drives(drives), m_pathLabel(new QLabel(this)), m_tree(new FolderTree(this)) {
    setFrameShape(QFrame::NoFrame);
    m_pathLabel->setObjectName(QStringLiteral("Dir1.path"));
    m_pathLabel->setTextFormat(Qt::PlainText);
    m_tree->setObjectName(QStringLiteral("Dir1.list"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setIndentation(kIndentPixels);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* style = new NoBranchArrows;
    // setStyle() does not take ownership, so the tree is made the parent and deletes the style
    // with itself.
    style->setParent(m_tree);
    m_tree->setStyle(style);
    // Focus given to the frame goes to the tree, and Form1 places this proxy in its tab order.
    setFocusProxy(m_tree);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_pathLabel);
    layout->addWidget(m_tree, 1);

    const auto request = [this](QTreeWidgetItem* item) {
        if (item) {
            emit openRequested(item->data(0, kPathRole).toString());
        }
    };
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, request);
    // The cast is needed for the signal, as m_tree is declared as a plain QTreeWidget; the
    // constructor always makes it a FolderTree.
    connect(static_cast<FolderTree*>(m_tree), &FolderTree::openRowRequested, this, request);
}

platform::Result<> FolderList::setPath(const QString& folder, Unreadable unreadable) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // Read before anything is changed, so that a refused folder leaves the path and the rows as
    // they were.
    const platform::Result<QStringList> names = m_drives.subfolders(clean);
    if (!names) {
        if (unreadable == Unreadable::ShowEmpty) {
            rebuild(clean, {});
        }
        return platform::Result<>::failure(names);
    }
    rebuild(clean, names.value());
    return {};
}

void FolderList::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    showPathLine();
}

void FolderList::showPathLine() {
    // The path line is narrower than most paths: it keeps the start (the drive) and the end (the
    // open folder), and the tool tip has the whole path.
    const QString shown = QDir::toNativeSeparators(m_path);
    // The layout has no side margins, so the frame's width is the label's; it is kept at 1 or more
    // for a frame without width.
    m_pathLabel->setText(m_pathLabel->fontMetrics().elidedText(shown, Qt::ElideMiddle, qMax(1, width())));
}

void FolderList::rebuild(const QString& folder, const QStringList& subfolders) {
    // Set before showPathLine(), which reads m_path.
    m_path = folder;
    const QString shown = QDir::toNativeSeparators(folder);
    m_pathLabel->setToolTip(shown);
    m_tree->setToolTip(shown);
    showPathLine();

    m_tree->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The first row goes into the tree itself and each later one under the row before it. After
    // the loop `parent` is the open folder's row, which takes the subfolders.
    QTreeWidgetItem* parent = nullptr;
    for (const QString& step : chainTo(folder)) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, rowName(step));
        item->setData(0, kPathRole, step);
        item->setIcon(0, openIcon);
        item->setToolTip(0, QDir::toNativeSeparators(step));
        parent = item;
    }
    QFont marked = parent->font(0);
    marked.setBold(true);
    parent->setFont(0, marked);
    for (const QString& name : subfolders) {
        auto* item = new QTreeWidgetItem(parent);
        const QString path = QDir(folder).filePath(name);
        item->setText(0, name);
        item->setData(0, kPathRole, path);
        item->setIcon(0, closedIcon);
        item->setToolTip(0, QDir::toNativeSeparators(path));
    }
    // New rows start closed and the user cannot expand them, so they are opened here once all are
    // in place.
    m_tree->expandAll();
    m_tree->setCurrentItem(parent);
    m_tree->scrollToItem(parent, QAbstractItemView::PositionAtCenter);
}

void FolderList::setSpokenName(const QString& name, const QString& description) {
    // The focus sits on the tree, not on the frame, so both get the name.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_tree)}) {
        widget->setAccessibleName(name);
        widget->setAccessibleDescription(description);
    }
}

} // namespace docwizard

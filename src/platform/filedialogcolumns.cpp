// The detail columns of Qt's own file dialog: German dates and sizes, widths that fit.
// Qt's file model writes dates and sizes in the system's locale, which need not be
// German; a proxy puts its own texts in their place.
#include "platform/filedialogcolumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace tavrin::platform {

namespace {

enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

class GermanColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == Size || index.column() == Modified)) {
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QModelIndex source = mapToSource(index);
        if (index.column() == Modified) {
          const QDateTime t = files->lastModified(source);
          if (t.isValid()) return german().toString(t, QStringLiteral("dd.MM.yyyy HH:mm"));
        } else if (!files->isDir(source)) {
          return german().formattedDataSize(files->size(source));
        }
      }
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  static const QLocale& german() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
  }
};

// Size, type and date as wide as they need; the name takes the rest of the view, and
// where that is too little for the names, the dialog grows (up to the screen's width).
void fitColumns(QTreeView* view) {
  QHeaderView* header = view->header();
  int others = 0;
  for (int c : {Size, Type, Modified}) {
    view->resizeColumnToContents(c);
    others += header->sectionSize(c);
  }
  view->resizeColumnToContents(Name);
  const int names = header->sectionSize(Name);
  int room = view->viewport()->width();
  QWidget* dialog = view->window();
  const QScreen* screen = dialog->screen();
  if (names + others > room && dialog->isVisible() && screen) {
    const QRect avail = screen->availableGeometry();
    const int frame = dialog->frameGeometry().width() - dialog->width();
    const int wider = std::min(avail.width() - frame, dialog->width() + names + others - room);
    if (wider > dialog->width()) {
      room += wider - dialog->width();
      dialog->resize(wider, dialog->height());
      if (dialog->frameGeometry().right() > avail.right())
        dialog->move(std::max(avail.left(), avail.right() + 1 - dialog->frameGeometry().width()), dialog->y());
    }
  }
  header->resizeSection(Name, std::max(names, room - others));
}

}  // namespace

void germanDetailColumns(QFileDialog& dialog) {
  auto* proxy = new GermanColumns(&dialog);
  dialog.setProxyModel(proxy);
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  // Rows come in batches while a folder is read; one widening after each batch.
  auto* later = new QTimer(view);
  later->setSingleShot(true);
  later->setInterval(0);
  QObject::connect(later, &QTimer::timeout, view, [view] { fitColumns(view); });
  auto widen = [later] { later->start(); };
  QObject::connect(proxy, &QAbstractItemModel::rowsInserted, later, widen);
  QObject::connect(proxy, &QAbstractItemModel::layoutChanged, later, widen);
  QObject::connect(proxy, &QAbstractItemModel::modelReset, later, widen);
  QObject::connect(proxy, &QAbstractItemModel::dataChanged, later, widen);
  QObject::connect(view, &QTreeView::expanded, later, widen);
  if (auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel()))
    QObject::connect(files, &QFileSystemModel::directoryLoaded, later, widen);
}

}  // namespace tavrin::platform

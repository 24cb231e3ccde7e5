/*
 * Asks the user for file names and holds the application's one printer. The mstrGet functions go
 * through askFile, which builds a new dialog and gives it to mstrRunFileDialog; that prepares it
 * and either shows it or passes it to the function in g_answer. The folder of the path chosen is
 * held in g_strLastFolder for the next dialog, and nameAndExtension splits the path for the
 * caller. An empty path stands for a cancelled dialog or, after a message, for an exception caught
 * on the way.
 */
#include "ui/filedialogs.h"

#include "core/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace {

FileDialogAnswerFn g_answer;
// Written by askFile alone: a dialog given straight to mstrRunFileDialog leaves it as it was.
// Empty until a first file is chosen.
QString g_strLastFolder;

// "Microsoft Excel (*.xlsx)" -> "xlsx"
QString filterSuffix(const QString &filter)
{
    // The first "*." group wins: "Microsoft Excel (*.xlsx *.xls)" gives "xlsx". A filter such as
    // "(*.*)" does not match and gives the empty text, that is, no suffix.
    static const QRegularExpression re(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const auto m = re.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

enum class Kind { Save, Open };

// The toolkit's file list writes sizes and dates in the system's language;
// this one writes them in the dialog's (the application's, Italian).
class LocalFileList : public QIdentityProxyModel
{
public:
    // The dialog is also the QObject parent, so the model is deleted with it and m_dialog does not
    // dangle.
    explicit LocalFileList(QWidget *dialog) : QIdentityProxyModel(dialog), m_dialog(dialog) {}

    QVariant data(const QModelIndex &index, int intRole) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Other roles and columns, and a source that is not a QFileSystemModel, get the plain
        // proxy's answer.
        if (!files || intRole != Qt::DisplayRole || (index.column() != colSize && index.column() != colDate))
            return QIdentityProxyModel::data(index, intRole);
        // lastModified, isDir and size take indexes of the file model, not of this proxy.
        const QModelIndex source = mapToSource(index);
        const QLocale locale = m_dialog->locale();
        if (index.column() == colDate)
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        // A folder has no size.
        if (files->isDir(source))
            return QIdentityProxyModel::data(index, intRole);
        return locale.formattedDataSize(files->size(source));
    }

private:
    // The columns of the toolkit's file list: name, size, kind, date.
    enum { colSize = 1, colDate = 3 };
    QWidget *m_dialog;
};

} // namespace

void mSetUpFileDialog(QFileDialog &dlg)
{
    // The proxy's type marks a dialog already set up. A caller may have done it before
    // mstrRunFileDialog does it again, and a second pass would make another model.
    if (dynamic_cast<LocalFileList *>(dlg.proxyModel()))
        return;
    // The toolkit's dialog, whatever the desktop offers: the desktop's own
    // speaks the desktop's language.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // The option above comes first: the proxy and the tree view looked up below belong to the
    // widget dialog.
    dlg.setProxyModel(new LocalFileList(&dlg));
    if (auto *view = dlg.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        // Columns are only widened: one already wider than its heading keeps its width.
        for (int c = 0; c < header->count(); ++c)
            header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
    }
}

namespace {

// The dialog is named as its users know it: the main window's dlgMain for
// the lists' names, the previews' dlgPrint for the PDF name.
QString askFile(const char *name, const QString &title, const QStringList &filters, Kind kind, QWidget *parent)
{
    QFileDialog dlg(parent ? parent : QApplication::activeWindow());
    dlg.setObjectName(QString::fromLatin1(name));
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    dlg.setWindowTitle(title);
    dlg.setDirectory(mstrFileDialogFolder());
    dlg.selectFile(QString());
    dlg.setNameFilters(filters);
    if (kind == Kind::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // Set here for the first filter, since filterSelected comes only when the user picks
        // another one. value(0) of an empty list is the empty text.
        dlg.setDefaultSuffix(filterSuffix(filters.value(0)));
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                         [&dlg](const QString &f) { dlg.setDefaultSuffix(filterSuffix(f)); });
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    QString path = mstrRunFileDialog(dlg);
    // A name answered without extension takes the chosen filter's, as the
    // shown dialog does.
    if (g_answer && kind == Kind::Save && !path.trimmed().isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + filterSuffix(dlg.selectedNameFilter());
    // A cancelled dialog keeps the folder remembered before. "/home/a/x.pdf" leaves "/home/a".
    if (!path.isEmpty())
        g_strLastFolder = QFileInfo(path).absolutePath();
    return path;
}

// Hands the path back unchanged so that callers can return it in one step. pstrExtension may be
// null when the extension is not wanted.
QString nameAndExtension(const QString &path, QString &strFileName, QString *pstrExtension)
{
    strFileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    if (pstrExtension) {
        // The last dot counts: "a.b.xlsx" gives "xlsx", while "list." and "list" both give the
        // empty text.
        const int dot = int(strFileName.lastIndexOf(u'.'));
        *pstrExtension = dot >= 0 ? strFileName.mid(dot + 1) : QString();
    }
    return path;
}

QString spreadsheetOrText(const QString &title, Kind kind, int intErrorMsg, QString &strExtension,
                          QString &strFileName, QWidget *parent)
{
    strExtension.clear();
    strFileName.clear();
    try {
        // The import offers every form it reads.
        const QStringList filters = kind == Kind::Open
            ? QStringList{QString::fromLatin1(kFilterExcelOpen), QString::fromLatin1(kFilterOpenDocument),
                          QString::fromLatin1(kFilterText)}
            : QStringList{QString::fromLatin1(kFilterExcel), QString::fromLatin1(kFilterText)};
        const QString path = askFile("dlgMain", title, filters, kind, parent);
        return nameAndExtension(path, strFileName, &strExtension);
    } catch (...) {
        // The exception may come after nameAndExtension began to fill these, so they are emptied
        // again before the message.
        strExtension.clear();
        strFileName.clear();
        mintShowMessageAs(intErrorMsg, MsgKind::Error);
        return QString();
    }
}

} // namespace

void mSetFileDialogAnswer(FileDialogAnswerFn fn) { g_answer = std::move(fn); }

QString mstrRunFileDialog(QFileDialog &dlg)
{
    // Done ahead of both ways out, so the answer function receives the same dialog a user would
    // see.
    mSetUpFileDialog(dlg);
    if (g_answer)
        return g_answer(dlg);
    if (dlg.exec() == QDialog::Accepted)
        return dlg.selectedFiles().value(0);
    return QString();
}

QString mstrFileDialogFolder()
{
    // Looked up again at each call, since the folder may have been removed or its drive unplugged
    // since the last choice.
    if (!g_strLastFolder.isEmpty() && QFileInfo(g_strLastFolder).isDir())
        return g_strLastFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return QDir::homePath();
}

QString mstrGetExportFileName(QString &strExtension, QString &strFileName, QWidget *parent)
{
    return spreadsheetOrText(QStringLiteral("Esportazione - Inserire il nome del file"), Kind::Save,
                             102, strExtension, strFileName, parent);
}

QString mstrGetImportFileName(QString &strExtension, QString &strFileName, QWidget *parent)
{
    return spreadsheetOrText(QStringLiteral("Importazione - Selezionare il file"), Kind::Open, 105,
                             strExtension, strFileName, parent);
}

QString mstrGetTemplateFileName(QString &strExtension, QString &strFileName, QWidget *parent)
{
    return spreadsheetOrText(QStringLiteral("Modello Importazione - Inserire il nome del file"),
                             Kind::Save, 102, strExtension, strFileName, parent);
}

QString mstrGetPdfFileName(QString &strFileName, QWidget *parent)
{
    strFileName.clear();
    try {
        const QString path = askFile("dlgPrint", QStringLiteral("Inserire il nome del file PDF"),
                                     {QString::fromLatin1(kFilterPdf)}, Kind::Save, parent);
        return nameAndExtension(path, strFileName, nullptr);
    } catch (...) {
        strFileName.clear();
        mintShowMessageAs(102, MsgKind::Error);
        return QString();
    }
}

QPrinter &mAppPrinter()
{
    // Made at the first call and not deleted: no destructor of it runs at exit, after the
    // QApplication may be gone.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void mSetPrinterA4()
{
    // Without a printer this returns before mAppPrinter is called, so it does not create the
    // QPrinter.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return;
    mAppPrinter().setPageSize(QPageSize(QPageSize::A4));
}

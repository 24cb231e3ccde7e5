#include "ui/preview/documentpreviewwindow.h"

#include "core/dataenv.h"
#include "core/messages.h"
#include "core/pointer.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool flagOf(const QVariant &v)
{
    if (!v.isValid() || mblnIsNull(v))
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d != 0 : !v.toString().trimmed().isEmpty();
}

}  // namespace

DocumentPreviewWindow::DocumentPreviewWindow(QWidget *parent) : PrintPreviewWindow(parent) {}

void DocumentPreviewWindow::mRegisterCompanyCommand()
{
    if (deMERVO().hasCommand(QLatin1String(kCompanyCommand)))
        return;
    // The joined column is NULL when any of its parts is.
    deMERVO().registerCommand(
        QLatin1String(kCompanyCommand),
        QStringLiteral("SELECT A_ImpRagSoc, A_ImpIndirizzo, "
                       "A_ImpCap || '   ' || A_ImpComune || '   ' || A_ImpProvincia AS A_Cap_Comune_Provincia, "
                       "A_ImpPIva AS A_PIva, A_ImpTelefono AS A_Tel, A_ImpFax AS A_Fax, A_ImpNote, A_ImpLogo, "
                       "B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt, N_ImpIntestFontSize, N_ImpIntestFontColor, "
                       "A_ImpCodFisc FROM tb_impostazioni"));
}

double DocumentPreviewWindow::mdblLogoColumnWidth(double dblLogoWidth)
{
    if (dblLogoWidth <= 5000)
        return 5100;
    return std::min(7000.0, dblLogoWidth + 100);
}

QString DocumentPreviewWindow::mstrCompanyTaxLine(const QString &strPIva, const QString &strCodFisc)
{
    const QString piva = strPIva.trimmed();
    const QString cf = strCodFisc.trimmed();
    if (piva.isEmpty() && cf.isEmpty())
        return QString();
    if (!piva.isEmpty() && piva.compare(cf, Qt::CaseInsensitive) == 0)
        return QStringLiteral("P.IVA e Cod. Fisc. ") + strPIva;
    QString s;
    if (!piva.isEmpty())
        s = QStringLiteral("P.IVA ") + strPIva;
    if (!piva.isEmpty() && !cf.isEmpty())
        s += QStringLiteral(" - ");
    if (!cf.isEmpty())
        s += QStringLiteral("C.F. ") + strCodFisc;
    return s;
}

QString DocumentPreviewWindow::mstrCompanyPhoneLine(const QString &strTel, const QString &strFax)
{
    QString s;
    if (!strTel.trimmed().isEmpty())
        s = QStringLiteral("Tel. ") + strTel;
    if (!strFax.trimmed().isEmpty())
        s = s.isEmpty() ? QStringLiteral("Fax ") + strFax : s + QStringLiteral(" - Fax ") + strFax;
    return s;
}

double DocumentPreviewWindow::mdblBandHeight(bool blnRowAvailable, const QVariant &vntStored, bool blnAddDati,
                                             bool blnAddLogo)
{
    double h = 1520;
    bool ok = false;
    const double stored = mstrText(vntStored).trimmed().toDouble(&ok);
    if (blnRowAvailable && ok) {
        h = stored;
        if ((blnAddDati || blnAddLogo) && h < 1520)
            h = 1520;
    }
    return std::min(h, 2550.0);
}

QColor DocumentPreviewWindow::mclrFromValue(qint64 lngValue)
{
    return QColor(int(lngValue & 0xFF), int((lngValue >> 8) & 0xFF), int((lngValue >> 16) & 0xFF));
}

bool DocumentPreviewWindow::mblnOpenCompanyData()
{
    m_vntAzienda.clear();
    mRegisterCompanyCommand();
    DataEnvironment &de = deMERVO();
    if (!de.reopenConnection())
        return false;
    bool blnError = false;
    const bool found = de.run(QLatin1String(kCompanyCommand), {}, blnError);
    if (blnError || !found)
        return false;
    m_vntAzienda = de.rows(QLatin1String(kCompanyCommand));
    de.closeRecordset(QLatin1String(kCompanyCommand));
    return m_vntAzienda.rowCount() > 0;
}

void DocumentPreviewWindow::mDataPhaseFailed()
{
    mintShowMessageAs(100, MsgKind::Error);
    Unload();
    mSetPointerNormal();
}

double DocumentPreviewWindow::mdblPrintLetterhead()
{
    PrintKit &k = kit();
    const double top = k.marginTop();
    const bool available = m_vntAzienda.isArray() && m_vntAzienda.rowCount() > 0
                           && m_vntAzienda.colCount() > colImpCodFisc;
    const auto col = [&](int c) { return available ? m_vntAzienda.at(c, 0) : QVariant(); };
    const bool addDati = available && flagOf(col(colImpAddDati));
    const bool addLogo = available && flagOf(col(colImpAddLogo));

    if (addDati || addLogo) {
        const double L = k.marginLeft();
        const double y = k.y();
        double w = 0;
        const QString logo = mstrText(col(colImpLogo));
        if (addLogo && !logo.trimmed().isEmpty() && QFileInfo(logo).isFile())
            k.picture(logo, L, y, &w);

        PrintTable t = k.newTable(6, 2, PrintTable::NoBorder);
        const double c1 = mdblLogoColumnWidth(w);
        t.setColumnWidth(1, c1);
        t.setColumnWidth(2, 11176 - c1);
        t.setColumnAlign(2, Qt::AlignLeft | Qt::AlignTop);
        const QVariant size = col(colImpIntestFontSize);
        if (!mblnIsNull(size) && size.isValid() && size.toDouble() > 0)
            t.setFontSize(1, 2, 5, 2, size.toDouble());
        t.setBold(1, 2, 5, 2, true);
        const QVariant colour = col(colImpIntestFontColor);
        if (!mblnIsNull(colour) && colour.isValid())
            t.setTextColor(1, 2, 6, 2, mclrFromValue(colour.toLongLong()));
        if (addDati) {
            t.setText(1, 2, mstrText(col(colImpRagSoc)));
            t.setText(2, 2, mstrText(col(colImpIndirizzo)));
            t.setText(3, 2, mstrText(col(colCapComuneProvincia)));
            t.setText(4, 2, mstrCompanyTaxLine(mstrText(col(colPIva)), mstrText(col(colImpCodFisc))));
            t.setText(5, 2, mstrCompanyPhoneLine(mstrText(col(colTel)), mstrText(col(colFax))));
            t.setText(6, 2, mstrText(col(colImpNote)));
        }
        const Qt::Alignment saved = k.textAlign();
        k.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
        k.setY(y);
        k.endTable(t);
        k.setTextAlign(saved);
    }
    const double h = mdblBandHeight(available, col(colImpAltezzaInt), addDati, addLogo);
    k.setY(top + h);
    return h;
}

void DocumentPreviewWindow::onUnload()
{
    if (deMERVO().isOpen())
        deMERVO().closeConnection();
}

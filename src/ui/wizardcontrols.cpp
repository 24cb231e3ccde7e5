#include "ui/wizardcontrols.h"

#include "ui/flexgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

namespace WizardControls {

QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax)
{
    auto *txt = new QLineEdit(parent);
    txt->setObjectName(QString::fromLatin1(name));
    txt->setGeometry(x, y, w, 21);
    if (intMax > 0)
        txt->setMaxLength(intMax);
    return txt;
}

QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w, const char *name)
{
    auto *lbl = new QLabel(strText, parent);
    lbl->setGeometry(x, y, w, 21);
    if (name)
        lbl->setObjectName(QString::fromLatin1(name));
    return lbl;
}

QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w)
{
    auto *cmd = new QPushButton(strCaption, parent);
    cmd->setObjectName(QString::fromLatin1(name));
    cmd->setGeometry(x, y, w, 24);
    cmd->setAutoDefault(false);
    return cmd;
}

FlexGrid *grid(QWidget *parent, const char *name, int intCols, const QString &strFormat, int x, int y, int w, int h)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setCols(intCols);
    g->setFormatString(strFormat);
    g->setGeometry(x, y, w, h);
    g->setTag(QStringLiteral("empty"));
    return g;
}

void showWhole(QLineEdit *box, const QString &strText)
{
    static const char *kTypingMax = "mervoTypingMaxLength";
    QVariant typingMax = box->property(kTypingMax);
    if (!typingMax.isValid()) {
        typingMax = box->maxLength();
        box->setProperty(kTypingMax, typingMax);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            const int intMax = box->property(kTypingMax).toInt();
            box->setMaxLength(std::max<int>(intMax, int(box->text().size())));
        });
    }
    box->setMaxLength(std::max<int>(typingMax.toInt(), int(strText.size())));
    box->setText(strText);
}

void fillHalfHours(QComboBox *cmb)
{
    cmb->clear();
    cmb->addItem(QString());
    for (int h = 0; h < 24; ++h) {
        const QString strHour = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        cmb->addItem(strHour + QStringLiteral(":00"));
        cmb->addItem(strHour + QStringLiteral(":30"));
    }
    cmb->setCurrentIndex(0);
}

} // namespace WizardControls

#include "ui/wizardcontrols.h"

#include "ui/flexgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

} // namespace WizardControls

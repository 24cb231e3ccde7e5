#pragma once
// The modal windows of the system.
//
// ModalDialog: the public RunMe of a window stores its inputs in the window's
// fields, then calls runModal(), which loads the window (formLoad, under the
// hourglass), shows it modally and returns the result: -1 when the window
// was confirmed (mConfirm), 0 when it was cancelled (mCancel) or closed by its
// frame. The window object lives only inside RunMe (a local variable), so
// nothing survives between two openings.
//
//     int frmSelAnno::RunMe(const QString &strCaption, const QString &strMessage)
//     {
//         frmSelAnno frm;
//         frm.m_strCaption = strCaption; ...
//         return frm.runModal();
//     }
//
// GatedDialog: the load does the window's loading work and sets the Tag to
// the gate text ("focus", or "Focus" for the search windows) only when it
// succeeded; the window is shown only when the Tag reads that text exactly,
// otherwise runModal returns 0 at once. On the first activation the Tag is
// cleared and the focus goes to the window's first field.
//
// Keys: formKeyDown sees every key of the window before the focused control
// (window-level keys, not consumed); keyButtons() binds buttons to keys. Esc
// runs the cancel button set with setCancelButton and nothing else (a window
// without one ignores Esc); Enter clicks the default button.
#include "ui/windowkeys.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QPushButton;

class ModalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ModalDialog(QWidget *parent = nullptr);
    ~ModalDialog() override;

    // The window's free text (the marker of the gated load).
    QString tag() const { return m_strTag; }
    void setTag(const QString &strTag) { m_strTag = strTag; }

    // -1 confirmed, 0 cancelled; 0 until the window is confirmed.
    int intResult() const { return m_intResult; }

    KeyButtons &keyButtons() { return *m_keys; }

    // A fixed dialog frame (no minimise or maximise box, close box kept) with
    // a client area of the given size in twips.
    void setFixedClientTwips(int intWidth, int intHeight);

    // Esc runs this button (the cancelling one); it is also a button that
    // does not cause the leave-the-field check.
    void setCancelButton(QAbstractButton *button);
    // Enter runs this button, wherever the focus is (unless the focus is on
    // another button, which Enter then clicks).
    void setDefaultButton(QPushButton *button);

    // The confirming button: result -1, the window hides (RunMe goes on).
    void mConfirm();
    // The cancelling button: result 0, the window hides.
    void mCancel();

protected:
    // Loads, shows (when it should) and returns the result. Call it once,
    // from RunMe.
    int runModal();

    // Fills the window from its inputs; runs under the hourglass.
    virtual void formLoad() {}
    // Whether the window is shown after its load (the gate).
    virtual bool formShouldShow() { return true; }
    // The first activation after showing; then every activation.
    virtual void formFirstActivate() {}
    virtual void formActivate() {}
    // Every key of the window, before the focused control.
    virtual void formKeyDown(QKeyEvent *) {}
    // The window was closed by its frame (close box, Alt+F4). The result is
    // 0; a window that keeps result fields empties them here when they may
    // already hold something.
    virtual void formClosedByFrame() {}

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void firstActivation();

    QString m_strTag;
    int m_intResult = 0;
    bool m_blnActivated = false;
    bool m_blnCentred = false;
    bool m_blnClosingByCode = false;
    KeyButtons *m_keys = nullptr;
    QPointer<QAbstractButton> m_cancel;
};

class GatedDialog : public ModalDialog
{
    Q_OBJECT
public:
    explicit GatedDialog(QWidget *parent = nullptr);

    // The Tag text that lets the window be shown ("focus" unless set).
    void setGateText(const QString &strGate) { m_strGate = strGate; }
    QString gateText() const { return m_strGate; }

    // The caller's grid (or any control) to disable while this window loads;
    // enabled again at the end of the load.
    void setCallerGrid(QWidget *grid) { m_callerGrid = grid; }

protected:
    // The control that takes the focus at the first activation; none by
    // default.
    virtual QWidget *firstField() { return nullptr; }

    // Marks the load as successful (Tag := the gate text).
    void mMarkLoaded() { setTag(m_strGate); }

    bool formShouldShow() override { return tag() == m_strGate; }
    void formFirstActivate() override;

private:
    friend class ModalDialog;
    QString m_strGate = QStringLiteral("focus");
    QPointer<QWidget> m_callerGrid;
};

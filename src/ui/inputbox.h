#pragma once
// The input box: a prompt, a title and a proposed text in a box the user
// edits; OK gives the text as typed, Cancel (or closing the box) the empty
// text. Tests answer it through mSetInputBoxAnswerer, so that no box opens.
#include <QString>

#include <functional>

class QWidget;

QString mstrInputBox(const QString &strPrompt, const QString &strTitle, const QString &strDefault,
                     QWidget *parent = nullptr);

// What answers the next boxes instead of the user: called with the prompt,
// the title and the proposed text; an empty function opens the boxes again.
using InputBoxAnswerer = std::function<QString(const QString &strPrompt, const QString &strTitle,
                                               const QString &strDefault)>;
void mSetInputBoxAnswerer(InputBoxAnswerer fn);

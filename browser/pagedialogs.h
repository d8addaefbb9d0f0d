#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The boxes a page asks for (alert, confirm, prompt, the leave prompt and the
// file chooser) as the client's own: modal to the page's window, titled for the
// player, in Chinese whatever the system's language.
namespace PageDialogs {

void alert(QWidget *window, const QString &title, const QString &text);
bool confirm(QWidget *window, const QString &title, const QString &text);
// False when the player cancels; otherwise *answer holds the text.
bool prompt(QWidget *window, const QString &title, const QString &text, const QString &defaultAnswer,
            QString *answer);
// Whether the player leaves a page that asks to be kept.
bool confirmLeave(QWidget *window, const QString &title);
QStringList chooseFiles(QWidget *window, bool multiple, const QStringList &oldFiles);

}

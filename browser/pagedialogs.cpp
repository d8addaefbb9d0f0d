/*
 * Builds the page's boxes as window-modal Qt dialogs on the given window, runs each with exec and
 * returns the player's answer. The result is true only for Ok, an accepted prompt or leaving, and
 * false or an empty list when a box is dismissed.
 */
#include "browser/pagedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// A box of the page's window: no taskbar entry of its own, and the window waits.
void belongToWindow(QDialog *box)
{
    // Window modality blocks only the parent window, not the client's other windows.
    box->setWindowModality(Qt::WindowModal);
}

int runMessageBox(QMessageBox &box)
{
    belongToWindow(&box);
    return box.exec();
}

}

namespace PageDialogs {

void alert(QWidget *window, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, window);
    runMessageBox(box);
}

bool confirm(QWidget *window, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, window);
    return runMessageBox(box) == QMessageBox::Ok;
}

bool prompt(QWidget *window, const QString &title, const QString &text, const QString &defaultAnswer,
            QString *answer)
{
    QInputDialog box(window);
    belongToWindow(&box);
    box.setWindowTitle(title);
    box.setLabelText(text);
    box.setTextValue(defaultAnswer);
    // Wide enough for its title, which the window system draws in the frame.
    const int titleWidth = box.fontMetrics().horizontalAdvance(title) + 160;
    // For example, a 200-pixel title gives a minimum of 360 even when the hint is 300, and the
    // width never goes above 640.
    box.setMinimumWidth(qMin(qMax(box.sizeHint().width(), titleWidth), 640));
    // When the box is cancelled, answer is left unchanged.
    if (box.exec() != QDialog::Accepted)
        return false;
    *answer = box.textValue();
    return true;
}

bool confirmLeave(QWidget *window, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, QStringLiteral(u"确定要离开此页面吗？您所做的更改可能不会保存。"),
                    QMessageBox::NoButton, window);
    QPushButton *leave = box.addButton(QStringLiteral(u"离开"), QMessageBox::AcceptRole);
    QPushButton *stay = box.addButton(QStringLiteral(u"留下"), QMessageBox::RejectRole);
    // Stay is both the default and the Escape button, so Enter or Escape keeps the page.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    runMessageBox(box);
    // Any way of closing the box other than the leave button, the frame's close included, counts
    // as staying.
    return box.clickedButton() == leave;
}

QStringList chooseFiles(QWidget *window, bool multiple, const QStringList &oldFiles)
{
    // The toolkit's own chooser, which speaks the client's language; the
    // desktop's would speak the system's.
    QFileDialog box(window);
    belongToWindow(&box);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The chooser starts in the folder of the first file chosen before, or else in the home
    // folder.
    const QString start = oldFiles.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                                             : QFileInfo(oldFiles.constFirst()).absolutePath();
    box.setDirectory(start);
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.selectedFiles();
}

}

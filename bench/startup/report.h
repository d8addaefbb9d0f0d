#pragma once
#include <QStringList>

class Figures;
class QTextStream;

// The run's figures side by side, min/median/max by subject, then each client
// against the floors as the start-up goals put it. Figures only: no verdicts.
struct Subjects
{
    QString pictureWindow;
    QString webView;
    QString chromium;
    // False where chromium is not installed or could not be measured.
    bool withChromium = false;
    QStringList clients;
};

void printReport(QTextStream &out, const Figures &figures, const Subjects &subjects);

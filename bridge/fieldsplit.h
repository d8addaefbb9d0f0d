#pragma once
#include <QString>
#include <QStringList>

namespace lorvane {

// Splits a bridge command into its fields. "#" and blanks (U+0001..U+0020) both
// separate fields outside quotes; a double quote opens a quoted field only as a
// field's first character, and "" inside it stands for one quote. The text ends
// at its first U+0000. A "#" that is the last character adds one empty field.
QStringList splitFields(const QString &command);

}

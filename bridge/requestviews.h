#pragma once
#include <QByteArray>
#include <QString>

// The two ways a bridge request (the raw bytes of one pass) is read.
namespace lorvane {

// The request in the 8-bit code page, with U+0000..U+0020 trimmed from both ends:
// what the socket-policy request is compared against.
QString policyView(const QByteArray &request);

// The request as UTF-16 little-endian: an odd last byte is ignored, a byte-order
// mark stays a character, nothing is trimmed.
QString commandView(const QByteArray &request);

// The bytes a page sends for a command: its inverse, UTF-16 little-endian.
QByteArray commandBytes(const QString &command);

}

#pragma once
#include <QByteArrayView>

namespace lorvane {

// Follows the frames a WebSocket client sends, header by header, and stops at
// the first one without the mask bit: a server must close the connection then,
// and Qt WebSockets, serving, does not check. It looks at headers and lengths
// only; every other rule of a frame is Qt's.
class ClientFrameCheck
{
public:
    // Takes the next bytes of the stream and returns how many of them, from
    // their start, may be read on: all of them, or those before the second
    // header byte of an unmasked frame. From then on nothing more passes.
    qsizetype admit(QByteArrayView bytes);
    bool unmaskedFrameSeen() const { return m_part == Part::Unmasked; }

private:
    enum class Part { FirstByte, SecondByte, Length, MaskKey, Payload, Unmasked };

    Part m_part = Part::FirstByte;
    int m_lengthBytesLeft = 0;
    int m_maskBytesLeft = 0;
    quint64 m_payloadLeft = 0;
};

}

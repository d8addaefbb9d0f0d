/*
 * Follows a WebSocket client's byte stream as a small state machine over the parts of each frame
 * header. It keeps its place between calls, so a header split across reads is still followed.
 * Payloads are skipped by count without being read. Once the machine enters Unmasked it never
 * leaves.
 */
#include "bridge/clientframecheck.h"

namespace lorvane {

namespace {

constexpr int MaskKeyBytes = 4;

}

qsizetype ClientFrameCheck::admit(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto byte = quint8(bytes[at]);
        switch (m_part) {
        case Part::FirstByte:
            m_part = Part::SecondByte;
            ++at;
            break;
        case Part::SecondByte:
            // The mask bit is the top bit of the second header byte; returning at lets through
            // only the bytes before this byte.
            if (!(byte & 0x80)) {
                m_part = Part::Unmasked;
                return at;
            }
        {
            const int length = byte & 0x7F;
            // A length field of 126 means a 2-byte extended length and 127 an 8-byte one; any
            // other value is the payload length itself, so a second byte of 0x85 means a masked
            // frame with 5 payload bytes.
            m_lengthBytesLeft = length == 126 ? 2 : length == 127 ? 8 : 0;
            m_payloadLeft = m_lengthBytesLeft > 0 ? 0 : quint64(length);
            m_maskBytesLeft = MaskKeyBytes;
            m_part = m_lengthBytesLeft > 0 ? Part::Length : Part::MaskKey;
            ++at;
            break;
        }
        case Part::Length:
            // A length with its top bit set is Qt's to refuse; the shift only
            // has to be well defined.
            m_payloadLeft = (m_payloadLeft << 8) | byte;
            if (--m_lengthBytesLeft == 0)
                m_part = Part::MaskKey;
            ++at;
            break;
        case Part::MaskKey:
            if (--m_maskBytesLeft == 0)
                m_part = m_payloadLeft > 0 ? Part::Payload : Part::FirstByte;
            ++at;
            break;
        case Part::Payload: {
            // The step skips whatever is less, the payload left or the bytes left in this chunk:
            // with 100 payload bytes left and 30 bytes in the chunk, all 30 are passed and 70 are
            // still owed.
            const auto skipped = qsizetype(qMin(m_payloadLeft, quint64(bytes.size() - at)));
            m_payloadLeft -= quint64(skipped);
            at += skipped;
            if (m_payloadLeft == 0)
                m_part = Part::FirstByte;
            break;
        }
        case Part::Unmasked:
            // Reached only on a later call after an unmasked frame, so no byte passes from then
            // on.
            return 0;
        }
    }
    return at;
}

}

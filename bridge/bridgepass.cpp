/*
 * Turns one request into a BridgeOutcome with no side effects, leaving the window actions to the
 * caller. A request matching the policy text gets the policy reply and a close. Any other
 * request's command is split into fields and dispatched on its first field: "check" works in both
 * roles, "jumpto" only for the launcher and "showTip" only for the game window. Every other
 * command, including the other role's command, is echoed back whole. A missing or malformed field
 * becomes a Fail outcome with a message.
 */
#include "bridge/bridgepass.h"

#include "base/webaddress.h"
#include "bridge/bridgereplies.h"
#include "bridge/fieldsplit.h"
#include "bridge/requestviews.h"

#include <QStringList>

#include <limits>
#include <optional>

namespace lorvane {

namespace {

constexpr QStringView PolicyRequest = u"<policy-file-request/>";
// A "jumpto" address comes after "client://loadgame|", which is not looked at.
constexpr qsizetype HandOffPrefixLength = 18;

BridgeOutcome reply(QByteArray bytes, BridgeOutcome::Action action = BridgeOutcome::Action::Reply)
{
    BridgeOutcome outcome;
    outcome.action = action;
    outcome.reply = std::move(bytes);
    return outcome;
}

BridgeOutcome failure(QString message, TipChange partial = {})
{
    BridgeOutcome outcome;
    outcome.action = BridgeOutcome::Action::Fail;
    outcome.message = std::move(message);
    outcome.tip = std::move(partial);
    return outcome;
}

QString missingField(QStringView command, int field)
{
    return QStringLiteral("\"%1\" has no field %2").arg(command).arg(field);
}

// A signed 32-bit number in decimal digits with an optional sign, nothing else.
std::optional<int> decimalInt32(QStringView field)
{
    qsizetype i = 0;
    const bool negative = field.startsWith(u'-');
    if (negative || field.startsWith(u'+'))
        i = 1;
    // An empty field or a lone sign has no digits and is refused.
    if (i == field.size())
        return std::nullopt;
    // The limit is one above INT_MAX so that the magnitude of INT_MIN still fits, and stopping as
    // soon as it is passed keeps a long digit string from overflowing qint64.
    constexpr qint64 Limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > Limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "-2147483648" reaches exactly Limit, is negated and passes as INT_MIN, while "2147483648"
    // reaches the same value, stays positive and fails here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

BridgeOutcome jumpTo(const QStringList &fields)
{
    // fields.at(0) exists because messagePass refuses an empty field list first.
    if (fields.size() < 2)
        return failure(missingField(fields.at(0), 1));
    BridgeOutcome outcome;
    // An address shorter than the prefix yields an empty string here.
    outcome.address = fields.at(1).mid(HandOffPrefixLength);
    outcome.action = isWebAddress(outcome.address) ? BridgeOutcome::Action::Navigate
                                                   : BridgeOutcome::Action::Refuse;
    return outcome;
}

BridgeOutcome showTip(const QStringList &fields)
{
    TipChange tip;
    if (fields.size() < 2)
        return failure(missingField(fields.at(0), 1), tip);
    tip.title = fields.at(1);
    if (fields.size() < 3)
        return failure(missingField(fields.at(0), 2), tip);
    tip.text = fields.at(2);
    if (fields.size() < 4)
        return failure(missingField(fields.at(0), 3), tip);
    const std::optional<int> number = decimalInt32(fields.at(3));
    if (!number)
        return failure(QStringLiteral("'%1' is not a valid integer value").arg(fields.at(3)), tip);
    // A valid number outside None..Error leaves tip.icon unset here, but the tip is still shown.
    if (*number >= int(BalloonIcon::None) && *number <= int(BalloonIcon::Error))
        tip.icon = BalloonIcon(*number);
    tip.show = true;

    BridgeOutcome outcome;
    outcome.action = BridgeOutcome::Action::ShowTip;
    outcome.tip = std::move(tip);
    return outcome;
}

}

BridgeOutcome messagePass(BridgeRole role, const QString &command, qsizetype connections)
{
    const QStringList fields = splitFields(command);
    // A command that is empty, or holds only blanks before its first U+0000, splits into nothing.
    if (fields.isEmpty())
        return failure(QStringLiteral("request holds no command"));

    const QString &name = fields.at(0);
    // Names compare exactly and with case, so "Check" falls through to the echo.
    if (name == u"check")
        return reply(replies::count(connections));
    if (role == BridgeRole::Launcher && name == u"jumpto")
        return jumpTo(fields);
    if (role == BridgeRole::Game && name == u"showTip")
        return showTip(fields);
    // The echo holds the command as received, not its split fields.
    return reply(replies::echo(command));
}

BridgeOutcome bridgePass(BridgeRole role, const QByteArray &request, qsizetype connections)
{
    // The policy test comes before any splitting, so a policy request never reaches messagePass.
    if (policyView(request) == PolicyRequest)
        return reply(replies::policy(), BridgeOutcome::Action::ReplyAndClose);
    return messagePass(role, commandView(request), connections);
}

}

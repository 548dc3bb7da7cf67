#include "platform/runtime.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <chrono>

#include "platform/econverterror.h"

namespace platform {

QString IntToStr(std::int32_t value) {
    return QString::number(value);
}

std::int32_t StrToInt(const QString& text) {
    // A number is an optional sign and one or more ASCII digits, nothing else. A character
    // beyond Latin-1 reads as '?' here, so it is refused as well.
    const QByteArray ascii = text.toLatin1();
    const bool hasSign = ascii.startsWith('-') || ascii.startsWith('+');
    const QByteArrayView digits = QByteArrayView(ascii).sliced(hasSign ? 1 : 0);
    const bool wellFormed =
        !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::int32_t value = 0;
    // from_chars reads a minus sign itself, but not a plus; it reports a value out of range.
    const char* first = ascii.constData() + (ascii.startsWith('+') ? 1 : 0);
    const char* last = ascii.constData() + ascii.size();
    if (!wellFormed || std::from_chars(first, last, value).ec != std::errc()) {
        throw EConvertError(QStringLiteral("'%1' は整数ではありません").arg(text));
    }
    return value;
}

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

}  // namespace platform

#include "platform/runtime.h"

#include <QString>
#include <chrono>
#include <limits>

#include "platform/econverterror.h"

namespace platform {

QString IntToStr(std::int32_t value) {
    return QString::number(value);
}

std::int32_t StrToInt(const QString& text) {
    const auto fail = [&text]() -> std::int32_t {
        throw EConvertError(QStringLiteral("'%1' は整数ではありません").arg(text));
    };

    qsizetype position = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) {
        position = 1;
    }
    if (position == text.size()) {
        return fail();
    }

    // Accumulate as a negative magnitude so that -2147483648 fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; position < text.size(); ++position) {
        const char16_t c = text.at(position).unicode();
        if (c < u'0' || c > u'9') {
            return fail();
        }
        value = value * 10 - (c - u'0');
        if (value < lowest) {
            return fail();
        }
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return fail();
        }
    }
    return static_cast<std::int32_t>(value);
}

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

}  // namespace platform

// Arbitrary bytes, read as the interval field's text (UTF-8, malformed sequences becoming
// U+FFFD), go through platform::StrToInt and are checked against a reference reading written
// here from the rule alone: an optional '+' or '-', then one or more ASCII digits and nothing
// else, with a value within the 32-bit range. Valid text must give exactly the reference value;
// any other text must raise EConvertError naming the whole text. Anything else aborts.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/econverterror.h"
#include "platform/runtime.h"

namespace {

std::optional<std::int32_t> ReferenceValue(const QString& text) {
    qsizetype first = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        first = 1;
    }
    if (first == text.size()) {
        return std::nullopt;
    }
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!(c == u'0' || c == u'1' || c == u'2' || c == u'3' || c == u'4' || c == u'5' ||
              c == u'6' || c == u'7' || c == u'8' || c == u'9')) {
            return std::nullopt;
        }
    }
    // Leading zeros do not count towards the size; eleven or more significant digits cannot fit.
    while (first + 1 < text.size() && text[first] == u'0') {
        ++first;
    }
    if (text.size() - first > 10) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<std::int32_t> expected = ReferenceValue(text);
    try {
        const std::int32_t value = platform::StrToInt(text);
        if (!expected || *expected != value) {
            std::abort();  // a value for invalid text, or the wrong value
        }
    } catch (const platform::EConvertError& error) {
        const QString message =
            QString::fromUtf16(u"'") + text + QString::fromUtf16(u"' は整数ではありません");
        if (expected || error.Message() != message) {
            std::abort();  // valid text refused, or the message does not name the text
        }
    } catch (...) {
        std::abort();  // any other exception
    }
    return 0;
}

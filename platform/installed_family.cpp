#include "platform/installed_family.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace platform {

QString InstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    for (const QString& candidate : candidates) {
        const auto found = std::find_if(
            installed.begin(), installed.end(),
            [&](const QString& name) { return name.compare(candidate, Qt::CaseInsensitive) == 0; });
        if (found != installed.end()) {
            return *found;
        }
    }
    return {};
}

}  // namespace platform

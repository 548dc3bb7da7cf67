#include "platform/installed_family.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace platform {

QString InstalledFamily(const QString& family) {
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    for (const QString& candidate : candidates) {
        // A font with names in several languages is listed under the one for the desktop's
        // language (IPAPGothic as "IPA Pゴシック" under a Japanese locale); the database still
        // knows it by its other names.
        if (!QFontDatabase::hasFamily(candidate)) {
            continue;
        }
        const QStringList listed = QFontDatabase::families();
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const QString& name) {
            return name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        return found != listed.end() ? *found : candidate;
    }
    return {};
}

}  // namespace platform

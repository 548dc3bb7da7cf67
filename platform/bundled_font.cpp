/*
 * Registers a bundled font file only when its family is missing, matching family names without
 * regard to case.
 */
#include "platform/bundled_font.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QString>

namespace platform {

bool AddFontWhereFamilyMissing(const QString& family, const QString& fontFile) {
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive) ||
        !QFileInfo::exists(fontFile)) {
        return false;
    }
    return QFontDatabase::addApplicationFont(fontFile) != -1;
}

}  // namespace platform

#pragma once

class QString;

namespace platform {

// Registers the font in fontFile with the application where family is not installed, so that a
// substitute of family that the file holds is found like an installed one. Where family is
// installed, or the file does not exist, it does nothing. Returns whether it registered the file.
bool AddFontWhereFamilyMissing(const QString& family, const QString& fontFile);

}  // namespace platform

#pragma once

class QString;

namespace platform {

// The installed font family that serves for family: itself where it is installed, else the
// first of its substitutes that is (spelt as the font database lists it, or as asked where the
// database lists that font under another of its names); empty when none is.
// Naming it directly spares the toolkit its font fallback search, once for every script.
QString InstalledFamily(const QString& family);

}  // namespace platform

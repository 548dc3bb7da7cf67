#pragma once

class QString;

namespace platform {

// The installed font family that serves for family: itself where it is installed, else the
// first of its substitutes that is (each as the font database spells it); empty when none is.
// Naming it directly spares the toolkit its font fallback search, once for every script.
QString InstalledFamily(const QString& family);

}  // namespace platform

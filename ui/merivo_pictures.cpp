// The pictures the program file carries: the card faces and the placeholder that the form
// description names, and the program's icon, MAINICON. They are known by name as soon as the
// program is loaded, before the application reads its icon and before any form is created.

#include "platform/compiled_pictures.h"

namespace {

// Each file defines an array of the picture's name.
#include "resources/face0.xpm"
#include "resources/face1.xpm"
#include "resources/face2.xpm"
#include "resources/face3.xpm"
#include "resources/face4.xpm"
#include "resources/face5.xpm"
#include "resources/face6.xpm"
#include "resources/merivo.xpm"
#include "resources/placeholder.xpm"

constexpr platform::CompiledPicture Pictures[] = {
    {"face0", face0},     {"face1", face1}, {"face2", face2}, {"face3", face3},
    {"face4", face4},     {"face5", face5}, {"face6", face6}, {"placeholder", placeholder},
    {"MAINICON", merivo},
};

[[maybe_unused]] const bool Registered = (platform::RegisterPictures(Pictures), true);

}  // namespace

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
// The faces at twice and three times the size, for screens of more device pixels per pixel
// (read only there).
#include "resources/face0@2x.xpm"
#include "resources/face0@3x.xpm"
#include "resources/face1@2x.xpm"
#include "resources/face1@3x.xpm"
#include "resources/face2@2x.xpm"
#include "resources/face2@3x.xpm"
#include "resources/face3@2x.xpm"
#include "resources/face3@3x.xpm"
#include "resources/face4@2x.xpm"
#include "resources/face4@3x.xpm"
#include "resources/face5@2x.xpm"
#include "resources/face5@3x.xpm"
#include "resources/face6@2x.xpm"
#include "resources/face6@3x.xpm"

constexpr platform::CompiledPicture Pictures[] = {
    {"face0", face0},       {"face1", face1},
    {"face2", face2},       {"face3", face3},
    {"face4", face4},       {"face5", face5},
    {"face6", face6},       {"placeholder", placeholder},
    {"MAINICON", merivo},   {"face0@2x", face0_2x},
    {"face1@2x", face1_2x}, {"face2@2x", face2_2x},
    {"face3@2x", face3_2x}, {"face4@2x", face4_2x},
    {"face5@2x", face5_2x}, {"face6@2x", face6_2x},
    {"face0@3x", face0_3x}, {"face1@3x", face1_3x},
    {"face2@3x", face2_3x}, {"face3@3x", face3_3x},
    {"face4@3x", face4_3x}, {"face5@3x", face5_3x},
    {"face6@3x", face6_3x},
};

[[maybe_unused]] const bool Registered = (platform::RegisterPictures(Pictures), true);

}  // namespace

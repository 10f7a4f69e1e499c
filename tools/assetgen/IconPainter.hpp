#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"

// The game's icon, painted from the knight's own sprite in every size the desktop and the
// software store ask for. The build writes them under "icons/" in the hicolor theme's layout.
class IconPainter {
public:
    // Smallest first: the hicolor theme's 16 to 256 pixels and the store's 512.
    static std::vector<int> sizes();
    // The icon of one of those sizes; an empty image for any other size.
    static Image paint(int size);
    // How many output pixels wide one art pixel of that size's icon is (0 for unknown sizes).
    static int pixel_scale(int size);
    // "hicolor/<size>x<size>/apps/brindlemoor.png"
    static std::string file_name(int size);
};

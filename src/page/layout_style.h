// Inline styles of the page's layout, in the pixels the page was designed in.
#ifndef KUGELWERK_PAGE_LAYOUT_STYLE_H_
#define KUGELWERK_PAGE_LAYOUT_STYLE_H_

#include <string>

// Placed at left/top inside its parent.
inline std::string At(int left, int top, int width, int height) {
  return "position:absolute;left:" + std::to_string(left) + "px;top:" + std::to_string(top) +
         "px;width:" + std::to_string(width) + "px;height:" + std::to_string(height) + "px;";
}

// Placed at left/top, as wide and high as its content.
inline std::string At(int left, int top) {
  return "position:absolute;left:" + std::to_string(left) + "px;top:" + std::to_string(top) + "px;";
}

// A fixed box in a row of aligned controls.
inline std::string Box(int width, int height) {
  return "flex:0 0 " + std::to_string(width) + "px;width:" + std::to_string(width) +
         "px;height:" + std::to_string(height) + "px;";
}

// Read out by screen readers, not shown.
inline constexpr char kVisuallyHidden[] =
    "position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);"
    "white-space:nowrap;";

inline std::string FontSize(int px) { return "font-size:" + std::to_string(px) + "px;"; }

#endif  // KUGELWERK_PAGE_LAYOUT_STYLE_H_

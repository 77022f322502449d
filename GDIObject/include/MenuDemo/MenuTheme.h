/// \file
/// The themes a window's menus can take and how a theme resolves against
/// the user's settings. The GDIObject module draws what the platform does
/// not (TMenuPainter); it builds on UtilClass and UtilFunc only.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// A window's menus: System follows the user (dark when the user's apps are
/// dark, light otherwise); Light and HighContrast leave the menus to the
/// platform, which draws them in the system's colours; Dark has the layer
/// draw every item it can. High contrast, when the user has it on, wins over
/// every theme asked for.
enum class MenuTheme { System, Light, Dark, HighContrast };

/// What `asked` comes to now: never System. High contrast on (the user's
/// SPI_GETHIGHCONTRAST HCF_HIGHCONTRASTON, or the switch below) gives
/// HighContrast; System then gives Dark when the user's
/// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize
/// AppsUseLightTheme is 0, Light when it is anything else or missing.
MenuTheme ResolveMenuTheme(MenuTheme asked);

/// Whether the user's apps are dark (AppsUseLightTheme is 0).
bool UserPrefersDarkApps();

/// Whether high contrast is on: the user's setting, or the switch.
bool HighContrastOn();

/// The layer's own high-contrast switch, for the whole process: on, every
/// theme resolves as when the user turns high contrast on. For systems
/// where the setting cannot be changed by a program (and for tests); the
/// windows take it at their next WM_SETTINGCHANGE or TMenuPainter::Refresh.
void SetHighContrastSwitch(bool on);

/// The colours the layer draws dark menus in.
struct TMenuColours {
  COLORREF Bar;        ///< the bar's background, its empty part included
  COLORREF Menu;       ///< a drop-down's background
  COLORREF Text;       ///< an item's text and its marks
  COLORREF Highlight;  ///< the background of the highlighted item
  COLORREF Disabled;   ///< the text of a disabled item
  COLORREF Separator;  ///< a separator's line
};

/// The dark theme's colours.
const TMenuColours& DarkMenuColours();

}  // namespace MenuDemo

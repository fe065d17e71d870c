/*
 * Shows message boxes by level, with the levels that are on kept as bits in a registry setting.
 * The wrappers choose caption, icon and level and call `alert`, which asks `alert_bit` whether to
 * show the box and has `show_alerts` clear the bit on Cancel.
 */
#include "zam/alert.h"

namespace zam {

// 1 | 2 = 3, so information alerts are off until they are turned on.
constexpr DWORD default_level = DWORD(AlertLevel::Error) | DWORD(AlertLevel::Warning);

Reg::Setting<char, DWORD> alert_level(HKEY_CURRENT_USER, "Software\\Vorn\\zam", "zam_alert_level",
                                      default_level);
Reg::Setting<wchar_t, DWORD> alert_level12(HKEY_CURRENT_USER, L"Software\\Vorn\\zam", L"zam_alert_level12",
                                           default_level);

DWORD alert_bit(AlertLevel level) noexcept {
    return alert_level.value() & DWORD(level);
}

void show_alerts(AlertLevel level, bool on) noexcept {
    (on ? alert_level |= DWORD(level) : alert_level &= ~DWORD(level)).Store();
}

int alert(const char* text, const char* caption, AlertLevel level, UINT icon, bool force) noexcept {
    if (!alert_bit(level) && !force) return 0;

    const int button = MessageBoxA(GetForegroundWindow(), text, caption, icon | MB_OKCANCEL);
    // This holds for a forced box too: Cancel there also silences later unforced alerts of the
    // level.
    if (button == IDCANCEL) show_alerts(level, false);
    return button;
}

int alert_error(const char* text, bool force) noexcept {
    return alert(text, "Error", AlertLevel::Error, MB_ICONERROR, force);
}

int alert_warning(const char* text, bool force) noexcept {
    return alert(text, "Warning", AlertLevel::Warning, MB_ICONWARNING, force);
}

int alert_information(const char* text, bool force) noexcept {
    return alert(text, "Information", AlertLevel::Information, MB_ICONINFORMATION, force);
}

}  // namespace zam

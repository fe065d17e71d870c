// Message boxes that the user can silence.
#pragma once

#include "zam/utility/registry.h"

namespace zam {

enum class AlertLevel : DWORD { Error = 1, Warning = 2, Information = 4 };

/// The bits of the levels that are shown. Other bits mean nothing, and are kept.
extern Reg::Setting<char, DWORD> alert_level;

/// The wide twin, which is stored beside it and which nothing reads.
extern Reg::Setting<wchar_t, DWORD> alert_level12;

/// The bit of `level` if it is on, else 0.
DWORD alert_bit(AlertLevel level) noexcept;

/// Turns a level on or off, and stores that at once.
void show_alerts(AlertLevel level, bool on) noexcept;

/// Shows a box with OK and Cancel if `level` is on or `force` is set. Cancel turns the level off.
/// Gives the button, or 0 if nothing was shown.
int alert(const char* text, const char* caption, AlertLevel level, UINT icon, bool force) noexcept;

int alert_error(const char* text, bool force = false) noexcept;
int alert_warning(const char* text, bool force = false) noexcept;
int alert_information(const char* text, bool force = false) noexcept;

}  // namespace zam

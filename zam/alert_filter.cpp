// The command ALERT.FILTER, in which the user chooses the alerts that are shown.
#include "platform/excel/export.h"
#include "zam/dialog.h"
#include "zam/guarded.h"
#include "zam/register.h"

using namespace zam;

namespace {

int edit_alert_level() {
    Dialog dialog("Alert Filter", 10, 10, 230, 90);
    dialog.Text(dialog.Add(Dialog::group_box, 10, 10, 95, 70)) = "Show alerts:";

    struct {
        const char* text;
        AlertLevel level;
        std::uint16_t row = 0;
    } boxes[] = {
        {"Error", AlertLevel::Error}, {"Warning", AlertLevel::Warning}, {"Info", AlertLevel::Information}};
    // The rows are kept because the results are read by row once the dialog has closed.
    for (auto& box : boxes) {
        box.row = dialog.Add(Dialog::check_box);
        dialog.Text(box.row) = box.text;
        dialog.Initial(box.row) = alert_bit(box.level);
    }

    const auto ok = dialog.Add(Dialog::ok_button, 135, 20);
    dialog.Text(ok) = "OK";
    dialog.Text(dialog.Add(Dialog::cancel_button, 135, 55)) = "Cancel";

    // `Show` is compared with the row of the OK button, so any other way of closing the dialog
    // leaves the levels as they were.
    if (static_cast<double>(*dialog.Show()) == ok) {
        for (const auto& box : boxes)
            show_alerts(box.level, static_cast<double>(dialog.Result(box.row)) != 0);
    }
    // Cancel counts as success too; 0 is left for an exception.
    return 1;
}

// This name must match the one given to `ZAMEXPORT` below, or Excel can't find the procedure.
const AddIn alert_filter_record("_zam_alert_filter@0", "ALERT.FILTER");

}  // namespace

extern "C" int WINAPI zam_alert_filter() {
    // The report is itself an Error alert, so it stays unseen if the user has turned that level
    // off.
    return guarded(0, edit_alert_level, [](const std::exception* e) {
        alert_error(text_of(e, "ALERT.FILTER: unknown exception"));
    });
}
ZAMEXPORT("_zam_alert_filter@0", zam_alert_filter, 0);

// Registration with Excel.
#pragma once

#include <map>
#include <vector>

#include "zam/args.h"

namespace zam {

/// A record that is registered when Excel opens the add-in. It must be a static object: the lists keep its
/// address until the add-in is unloaded.
template <class X>
class XAddIn : public XArgs<X> {
public:
    explicit XAddIn(const XArgs<X>& args) : XArgs<X>(args) { List().push_back(this); }
    XAddIn(const char* procedure, const char* function_text) : XAddIn(XArgs<X>(procedure, function_text)) {}
    explicit XAddIn(const ArgsRecord& record) : XAddIn(XArgs<X>(record)) {}

    XAddIn(const XAddIn&) = delete;
    XAddIn& operator=(const XAddIn&) = delete;

    /// Every record, in the order of construction.
    static std::vector<const XAddIn*>& List();

    /// The records by the ids that Excel gave them. Unregistering removes nothing.
    static std::map<double, const XAddIn*>& RegisterIdMap();

    /// These walk the list and give 1, or 0 at the first record for which Excel's answer counts as 0.
    static int RegisterAll();
    static int UnregisterAll();

    /// These give a record that has been registered, or null.
    static const XAddIn* Find(double id);
    static const XAddIn* FindByName(const X& name);
};

extern template class XAddIn<XLOPER>;
extern template class XAddIn<XLOPER12>;

using AddIn = XAddIn<XLOPER>;
using AddIn12 = XAddIn<XLOPER12>;

/// Gives the register id, or TRUE for a record that is neither a function nor a command. A refusal is shown
/// with Excel's ALERT, and gives what Excel wrote: an error value, or TRUE if it wrote nothing.
template <class X>
XOPER<X> Register(const XAddIn<X>& args);

/// Gives what `xlfUnregister` returned. A call that fails is shown with Excel's ALERT, and gives Nil.
template <class X>
XOPER<X> Unregister(const XArgs<X>& args);

}  // namespace zam

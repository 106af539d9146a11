/*
 * Finds a window by its title on the X display, then asks it to close or unmaps it. Close and Hide
 * each hand a small action to WithWindow, which loads the libX11 functions, opens a connection,
 * searches the window tree from the root for up to two seconds, runs the action on the match and
 * closes the connection. The function table is shared between calls, while a connection and the
 * window id found through it last for one call.
 */
#include "XWindowControl.h"

#include "support/PumpUntil.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>

namespace app_test
{
namespace
{

// The few libX11 functions needed, looked up once.
struct X11
{
    void* library = nullptr;
    // decltype takes just the signature from the X11 headers and evaluates nothing, so no libX11
    // symbol has to be linked.
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XDefaultRootWindow) defaultRoot = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XFetchName) fetchName = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XUnmapWindow) unmapWindow = nullptr;
    decltype(&XFlush) flush = nullptr;

    bool Load(std::string& error)
    {
        if (library != nullptr) return true;
        library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            error = "libX11.so.6 cannot be opened";
            return false;
        }
        bool ok = true;
        // The cast target comes from the slot's own type, so a slot must be paired with the name
        // it was declared from. One failed lookup keeps ok false through the rest.
        auto take = [this, &ok](auto& slot, const char* name)
        {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(library, name));
            ok = ok && slot != nullptr;
        };
        take(openDisplay, "XOpenDisplay");
        take(closeDisplay, "XCloseDisplay");
        take(defaultRoot, "XDefaultRootWindow");
        take(queryTree, "XQueryTree");
        take(fetchName, "XFetchName");
        take(getWindowProperty, "XGetWindowProperty");
        take(free, "XFree");
        take(internAtom, "XInternAtom");
        take(sendEvent, "XSendEvent");
        take(unmapWindow, "XUnmapWindow");
        take(flush, "XFlush");
        if (!ok) error = "libX11.so.6 lacks a function the tests use";
        return ok;
    }
};

X11& Library()
{
    static X11 x11;
    return x11;
}

// The window's name as UTF-8 (_NET_WM_NAME, which message boxes set); empty when it has none.
std::string Utf8Name(X11& x, Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1024 reads up to 4096 bytes. A missing property still
    // returns Success, but with format 0, and ends as an empty name.
    if (x.getWindowProperty(display, window, x.internAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                            AnyPropertyType, &type, &format, &count, &after, &data) != Success)
        return {};
    std::string name;
    if (data != nullptr && format == 8) name.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) x.free(data);
    return name;
}

// The first window under `parent` (depth first) whose name is `title`; 0 when none.
Window FindWindow(X11& x, Display* display, Window parent, const std::string& title)
{
    char* name = nullptr;
    // _NET_WM_NAME is consulted only when WM_NAME yields no string; a WM_NAME that differs from
    // the title sends the search on to the children.
    if (x.fetchName(display, parent, &name) != 0 && name != nullptr)
    {
        const bool match = title == name;
        x.free(name);
        if (match) return parent;
    }
    else if (Utf8Name(x, display, parent) == title)
    {
        return parent;
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A zero status means the query failed, which counts as no match in this branch.
    if (x.queryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindWindow(x, display, children[i], title);
    if (children != nullptr) x.free(children);
    return found;
}

template <class Act> bool WithWindow(const std::string& title, std::string& error, Act act)
{
    X11& x = Library();
    if (!x.Load(error)) return false;
    Display* display = x.openDisplay(nullptr);
    if (display == nullptr)
    {
        error = "the display of $DISPLAY cannot be opened";
        return false;
    }
    Window window = 0;
    // The window may still be on its way to the server.
    testing_support::WaitUntil(
        [&]
        {
            // Each try walks the tree afresh, so a window mapped during the wait is found. The
            // captured id, not the wait's result, decides what follows.
            window = FindWindow(x, display, x.defaultRoot(display), title);
            return window != 0;
        },
        std::chrono::seconds(2));
    bool done = false;
    if (window == 0)
        error = "no window named \"" + title + "\"";
    else
        done = act(x, display, window);
    // Requests such as the unmap sit in the client's buffer until they are written out to the
    // server.
    x.flush(display);
    x.closeDisplay(display);
    return done;
}

} // namespace

bool XWindowControl::Close(const std::string& windowTitle, std::string& error)
{
    return WithWindow(windowTitle, error,
                      [&error](X11& x, Display* display, Window window)
                      {
                          // This is the standard window manager close message: format 32 selects
                          // the data.l array, with the protocol atom first and a timestamp second.
                          XEvent event{};
                          event.xclient.type = ClientMessage;
                          event.xclient.window = window;
                          event.xclient.message_type = x.internAtom(display, "WM_PROTOCOLS", False);
                          event.xclient.format = 32;
                          event.xclient.data.l[0] =
                              static_cast<long>(x.internAtom(display, "WM_DELETE_WINDOW", False));
                          event.xclient.data.l[1] = CurrentTime;
                          // With an empty event mask the server delivers to the client that
                          // created the window. Success means the request was sent, not that the
                          // program has closed.
                          if (x.sendEvent(display, window, False, NoEventMask, &event) == 0)
                          {
                              error = "the close request could not be sent";
                              return false;
                          }
                          return true;
                      });
}

bool XWindowControl::Hide(const std::string& windowTitle, std::string& error)
{
    return WithWindow(windowTitle, error,
                      [](X11& x, Display* display, Window window)
                      {
                          x.unmapWindow(display, window);
                          return true;
                      });
}

} // namespace app_test

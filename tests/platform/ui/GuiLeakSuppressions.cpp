// Real windows load GTK, GLib, D-Bus and fontconfig, which keep caches until the process ends
// without handing them back; wxWidgets keeps its application object and image and animation
// handlers for the life of the process too, since the window layer never tears the toolkit down. Leak checks of the window tests (sanitizer builds) skip what these
// libraries allocate; the leak checker asks the program for this list at start.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libwx_baseu-3.2.so\n"
           "leak:libwx_gtk3u_core-3.2.so\n"
           "leak:quillora::ui::detail::CreateWxBackend\n";
}

#!/usr/bin/python3
"""A WebKitGTK page for the browser tests: a WebView in a window of its own on the X display, with
a device's sound rule (media starts only inside a user gesture). It reads one JSON command a line
on stdin and answers each with one JSON line on stdout:

    {"id": N, "do": "goto", "url": U}           loads U; answers when the load has finished
                                                (with "committed": true, once the page is there)
    {"id": N, "do": "reload"}                   reloads; answers when the load has finished
    {"id": N, "do": "eval", "script": S}        runs the function body S (it may return a promise),
                                                answers {"value": V} or {"error": TEXT}
    {"id": N, "do": "shot", "path": P}          saves the visible page as a PNG at P
    {"id": N, "do": "click", "x": X, "y": Y}    a real left click at page point X, Y (xdotool)
    {"id": N, "do": "quit"}

Console lines, page errors and failed requests come unasked, as {"event": "console", "type": T,
"text": TEXT} and {"event": "failed", "text": TEXT}. A WebKit session prints no console of its own,
so a script injected before every page reports it.
"""
import json
import subprocess
import sys

import cairo  # noqa: F401 - lets the snapshot's cairo surface reach Python
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

# Reports the page's console and uncaught errors to the driver.
CONSOLE_BRIDGE = """
(function () {
  var post = function (type, args) {
    var text = Array.prototype.map.call(args, function (a) {
      return a instanceof Error ? (a.stack || a.message) : String(a);
    }).join(" ");
    try { window.webkit.messageHandlers.console.postMessage(JSON.stringify({type: type, text: text})); }
    catch (gone) {}
  };
  ["log", "info", "warn", "error", "debug"].forEach(function (type) {
    var original = console[type];
    console[type] = function () { post(type, arguments); return original.apply(console, arguments); };
  });
  window.addEventListener("error", function (event) {
    post("pageerror", [event.error || event.message]);
  });
  window.addEventListener("unhandledrejection", function (event) {
    post("pageerror", ["unhandled rejection: " + event.reason]);
  });
})();
"""


def say(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


class Driver:
    def __init__(self, width, height, profile):
        self.pending_load = None
        self.pending_event = WebKit2.LoadEvent.FINISHED
        content = WebKit2.UserContentManager()
        content.add_script(WebKit2.UserScript(CONSOLE_BRIDGE, WebKit2.UserContentInjectedFrames.ALL_FRAMES,
                                              WebKit2.UserScriptInjectionTime.START, None, None))
        content.connect("script-message-received::console", self.on_console)
        content.register_script_message_handler("console")
        # Storage and the offline worker's cache live in the profile folder the caller made.
        data = WebKit2.WebsiteDataManager(base_data_directory=profile + "/data", base_cache_directory=profile + "/cache")
        context = WebKit2.WebContext.new_with_website_data_manager(data)
        self.view = WebKit2.WebView(user_content_manager=content, web_context=context)
        settings = self.view.get_settings()
        settings.set_property("media-playback-requires-user-gesture", True)
        settings.set_property("enable-webgl", True)
        settings.set_property("enable-write-console-messages-to-stdout", False)
        self.view.connect("load-changed", self.on_load)
        self.view.connect("resource-load-started", self.on_resource)
        self.window = Gtk.Window()
        self.window.set_decorated(False)
        self.window.set_default_size(width, height)
        self.window.move(0, 0)
        self.window.add(self.view)
        self.window.show_all()
        GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, self.on_command)

    def on_console(self, _manager, message):
        entry = json.loads(message.to_json(0) if hasattr(message, "to_json") else message.get_js_value().to_json(0))
        entry = json.loads(entry) if isinstance(entry, str) else entry
        say({"event": "console", "type": entry["type"], "text": entry["text"]})

    def on_resource(self, _view, resource, _request):
        def finished(res):
            response = res.get_response()
            status = response.get_status_code() if response else 0
            if status >= 400:
                say({"event": "failed", "text": "%s (status %d)" % (res.get_uri(), status)})

        def failed(res, error):
            say({"event": "failed", "text": "%s (%s)" % (res.get_uri(), error.message)})

        resource.connect("finished", finished)
        resource.connect("failed", failed)

    def on_load(self, _view, event):
        if event == self.pending_event and self.pending_load is not None:
            ident, self.pending_load = self.pending_load, None
            say({"id": ident})

    def on_command(self, fd, condition):
        line = sys.stdin.readline()
        if not line:
            Gtk.main_quit()
            return False
        command = json.loads(line)
        ident = command["id"]
        what = command["do"]
        try:
            if what == "goto":
                self.pending_load = ident
                self.pending_event = (WebKit2.LoadEvent.COMMITTED if command.get("committed")
                                      else WebKit2.LoadEvent.FINISHED)
                self.view.load_uri(command["url"])
            elif what == "reload":
                self.pending_load = ident
                self.pending_event = WebKit2.LoadEvent.FINISHED
                self.view.reload()
            elif what == "eval":
                self.evaluate(ident, command["script"])
            elif what == "shot":
                self.view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None,
                                       self.on_snapshot, (ident, command["path"]))
            elif what == "click":
                self.click(ident, command["x"], command["y"])
            elif what == "quit":
                say({"id": ident})
                Gtk.main_quit()
                return False
            else:
                say({"id": ident, "error": "unknown command " + what})
        except Exception as error:  # noqa: BLE001 - every failure goes back to the caller
            say({"id": ident, "error": str(error)})
        return True

    def evaluate(self, ident, body):
        def done(view, result):
            try:
                value = view.call_async_javascript_function_finish(result)
                text = value.to_json(0) if value is not None else None
                say({"id": ident, "value": json.loads(text) if text not in (None, "undefined") else None})
            except GLib.Error as error:
                say({"id": ident, "error": error.message})

        self.view.call_async_javascript_function(body, -1, None, None, None, None, done)

    def on_snapshot(self, view, result, job):
        ident, path = job
        try:
            view.get_snapshot_finish(result).write_to_png(path)
            say({"id": ident})
        except GLib.Error as error:
            say({"id": ident, "error": error.message})

    def click(self, ident, x, y):
        origin = self.view.get_window().get_origin()
        screen_x, screen_y = origin[1] + int(round(x)), origin[2] + int(round(y))
        subprocess.run(["xdotool", "mousemove", str(screen_x), str(screen_y), "click", "1"], check=True)
        # The click reaches the page through the display and the UI process: answer once it has.
        GLib.timeout_add(120, lambda: say({"id": ident}) and False)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: webkit_driver.py WIDTH HEIGHT PROFILE_FOLDER")
    Driver(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
    Gtk.main()


if __name__ == "__main__":
    main()

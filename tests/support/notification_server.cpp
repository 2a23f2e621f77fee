/*
 * Runs a private D-Bus session bus and, on a thread of its own, answers the desktop notification
 * interface there, keeping what each Notify call asked to show. The constructor starts the daemon,
 * reads its address from a pipe, starts Serve and waits until that has either gained the service
 * name or failed. The GLib loop then hands method calls to Loop::Call, which appends to a list
 * that other threads read under the same mutex. The destructor queues a quit on that loop and
 * joins the thread.
 */
#include "tests/support/notification_server.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <array>

namespace briskal::testing {
namespace {

// GDBus checks incoming calls against this description before it invokes Loop::Call, so the
// handler can rely on the argument count and types given here.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// DBUS_NAME_FLAG_DO_NOT_QUEUE, and the reply that the name is ours.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;

}  // namespace

struct NotificationServer::Loop {
  // Declared before loop, which is created from it.
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  NotificationServer* server = nullptr;
  guint32 lastId = 0;

  ~Loop() {
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }

  // Runs on the serving thread, while tests call the server's methods from theirs; hence the mutex
  // around shown_ and the atomic bodyMarkup_.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto& loop = *static_cast<Loop*>(self);
    const std::string name(method);
    if (name == "GetCapabilities") {
      GVariantBuilder capabilities;
      g_variant_builder_init(&capabilities, G_VARIANT_TYPE("as"));
      g_variant_builder_add(&capabilities, "s", "body");
      // Read afresh on each call: the reply is ["body"], or ["body", "body-markup"] after
      // SetBodyMarkup(true).
      if (loop.server->bodyMarkup_) g_variant_builder_add(&capabilities, "s", "body-markup");
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &capabilities));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(ssss)", "briskal-test", "briskal", "1", "1.2"));
    } else if (name == "Notify") {
      const gchar *application = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      // "&s" borrows the text from parameters without copying it, so nothing here is freed;
      // Shown's strings take their own copies below.
      g_variant_get_child(parameters, 0, "&s", &application);
      g_variant_get_child(parameters, 1, "u", &replaces);
      g_variant_get_child(parameters, 2, "&s", &icon);
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      {
        const std::lock_guard lock(loop.server->mutex_);
        loop.server->shown_.push_back({application, icon, summary, body});
      }
      loop.server->changed_.notify_all();
      // Ids count up from 1, also for a call that names an earlier notification to replace.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++loop.lastId));
    } else {
      // Only CloseNotification is left here; it has no result, so the reply is empty, and shown_
      // keeps its entry.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }
};

NotificationServer::NotificationServer() {
  // An early return here or below starts no thread and leaves ready_ false.
  if (!Installed("dbus-daemon")) return;
  // The daemon names its address on descriptor 3.
  std::array<int, 2> addressPipe{};
  if (pipe2(addressPipe.data(), O_CLOEXEC) != 0) return;
  // Its complaints about limits it may not raise are no concern of a test.
  bus_.emplace(std::vector<std::string>{"/bin/sh", "-c",
                                        "exec dbus-daemon --session --nofork --nopidfile "
                                        "--print-address=3 2>/dev/null"},
               std::vector<std::string>{}, addressPipe[1]);
  // With the parent's copy of the write end still open, the read below would never see end of file
  // if the daemon ended without printing an address.
  close(addressPipe[1]);
  // Reading byte by byte up to the newline ends the wait with the address line, not with the
  // daemon, which keeps running.
  char c = 0;
  while (bus_->started() && read(addressPipe[0], &c, 1) == 1 && c != '\n') address_ += c;
  close(addressPipe[0]);
  if (address_.empty()) return;

  thread_ = std::thread([this] { Serve(); });
  std::unique_lock lock(mutex_);
  // started_ is set on failure too, so this wait ends either way. ready_ is written before it and
  // not changed afterwards, which lets ready() read it without the lock.
  changed_.wait(lock, [this] { return started_; });
}

NotificationServer::~NotificationServer() {
  if (thread_.joinable()) {
    {
      // Queued on the loop's own context, so that it holds even before the
      // loop has begun to run.
      const std::lock_guard lock(mutex_);
      // Holding the mutex keeps the Loop alive during this call, since Serve needs the mutex to
      // clear loop_ before its Loop goes. Null means that serving is already over and the join is
      // enough.
      if (loop_)
        g_main_context_invoke(
            loop_->context,
            [](gpointer loop) -> gboolean {
              g_main_loop_quit(static_cast<GMainLoop*>(loop));
              return G_SOURCE_REMOVE;
            },
            loop_->loop);
    }
    thread_.join();
  }
}

void NotificationServer::Serve() {
  Loop loop;
  loop.server = this;
  // GDBus delivers an object's method calls to the context that was the thread's default when the
  // object was registered, so this must come before the registration.
  g_main_context_push_thread_default(loop.context);

  bool owned = false;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  if (connection && node) {
    static const GDBusInterfaceVTable vtable{&Loop::Call, nullptr, nullptr, {}};
    // The object is registered before the name is requested, so a client that finds the name owned
    // also finds the object behind it.
    const guint registration =
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                          node->interfaces[0], &vtable, &loop, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", kDoNotQueue),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (reply) {
      guint32 result = 0;
      g_variant_get(reply, "(u)", &result);
      // Both steps must succeed: a bus that grants the name is no use without the registered
      // object, and any reply but kPrimaryOwner means the name is not held.
      owned = registration != 0 && result == kPrimaryOwner;
      g_variant_unref(reply);
    }
  }
  {
    const std::lock_guard lock(mutex_);
    ready_ = owned;
    started_ = true;
    loop_ = &loop;
  }
  changed_.notify_all();
  // A quit queued before this point is dispatched once the loop runs, so an early destructor still
  // ends it.
  if (owned) g_main_loop_run(loop.loop);
  {
    const std::lock_guard lock(mutex_);
    // Cleared under the lock before the local Loop is destroyed, so the destructor cannot reach a
    // dead one.
    loop_ = nullptr;
  }
  if (node) g_dbus_node_info_unref(node);
  if (connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
  }
  // Undoes the push on the same thread, before the Loop's destructor drops its reference to the
  // context.
  g_main_context_pop_thread_default(loop.context);
}

std::vector<NotificationServer::Shown> NotificationServer::shown() const {
  const std::lock_guard lock(mutex_);
  return shown_;
}

std::vector<NotificationServer::Shown> NotificationServer::WaitForShown(
    std::size_t count, std::chrono::milliseconds patience) const {
  std::unique_lock lock(mutex_);
  // The count is checked before waiting, so enough earlier notifications return at once; when
  // patience runs out the result holds fewer than count.
  changed_.wait_for(lock, patience, [&] { return shown_.size() >= count; });
  return shown_;
}

}  // namespace briskal::testing

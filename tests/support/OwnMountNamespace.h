#pragma once
#include <string>

// Puts the calling process in a mount namespace of its own, and a private
// one: what it mounts then never shows outside it and goes with it however
// it ends. Root makes one straight away; another user makes it inside a user
// namespace of its own, where the machine lets users make them, keeping its
// own user and group ids there. Call it while the process has one thread: a
// process of several cannot enter a user namespace. False, saying why, when
// neither way works here.
bool EnterOwnMountNamespace(std::string& why);

#pragma once
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"

// The two ways data files' lists are walked. Both leave the stack as they
// found it, and each visit runs inside a stack guard of its own.

// Index loop: elements 1, 2, 3, ... up to the first nil element. Elements of
// any type are visited; the visitor skips those it cannot use.
template <typename Visit>
void ForEachElement(const LuaObject& table, Visit visit)
{
    LuaScript script(table.GetState());
    for (int i = 1;; ++i) {
        LuaStackGuard guard(script);
        LuaObject element = table.GetElement(i);
        if (element.IsNil())
            break;
        visit(element);
    }
}

// Traversal loop: every value of the table in the interpreter's order, which
// gives entries written without keys first, in their written order. The
// visitor never sees the keys, so none is ever converted under the walk.
template <typename Visit>
void ForEachValue(const LuaObject& table, Visit visit)
{
    LuaScript script(table.GetState());
    LuaStackGuard loopGuard(script);
    if (!table.IsTable() || !script.PushNil())
        return;
    while (script.Next(table.GetIndex())) {
        {
            LuaStackGuard entryGuard(script);
            visit(script.GetStackObject(script.GetTop()));
        }
        script.Pop();
    }
}

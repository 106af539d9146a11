#pragma once

// A cache of table row pointers kept across table managers (a static of a game class) adds a
// hook here; it is called whenever a manager lets go of its rows (Dispose, destruction), before
// they are freed, so the cache drops them and a later manager's rows fill it again.
void AddTableRowsReleasedHook(void (*hook)());

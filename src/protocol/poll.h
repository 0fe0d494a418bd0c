// The search's look at standard input: a waiting line is read and obeyed
// without blocking, and the running iteration's clock is checked.
#pragma once

struct Search;

// Reads a waiting line, if any (and if the search reads its input), and obeys
// it: "stop" (or the end of the input) ends the search, "quit" ends the
// process, "isready" is answered and anything else is dropped; then stops an
// iteration that has overrun its abort time, or a search past its hard limit.
void Poll_input(Search& s);

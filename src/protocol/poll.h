// The search's look at standard input: a waiting line is read and obeyed
// without blocking, and the running iteration's clock is checked.
#pragma once

struct SearchControl;

// Whether the poll reads standard input; the bench turns it off so that its
// searches do not depend on what arrives there. The clock is checked either way.
extern bool poll_reads_input;

// Reads a waiting line, if any, and obeys it: "stop" (or the end of the input)
// ends the search, "quit" ends the process, "isready" is answered and anything
// else is dropped; then stops an iteration that has overrun `abort_time`.
void Poll_input(SearchControl& control);

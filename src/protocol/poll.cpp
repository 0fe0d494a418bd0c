#include "protocol/poll.h"

#include <cstdlib>

#include "hash/hash_table.h"
#include "protocol/input.h"
#include "protocol/output.h"
#include "protocol/text.h"
#include "search/search.h"

namespace {

// The line the poll reads: as long as the longest command line the engine accepts.
char input_line[MAX_LINE_LENGTH + 1];

}  // namespace

void Poll_input(Search& s) {
  SearchControl& control = s.control;
  if (control.reads_input && Input_line_waiting()) {
    switch (Read_line(input_line)) {
      case LineRead::End:
        // Nobody is left to wait for the answer: end the search as "stop" does,
        // and the command loop then meets the end of input.
        control.stop = 1;
        break;
      case LineRead::TooLong:
        Input_skip_line();
        break;
      case LineRead::Line:
        if (Texts_equal(input_line, "quit")) {
          Release_hash();
          std::exit(1);
        }
        if (Texts_equal(input_line, "stop")) control.stop = 1;
        // The protocol wants an answer at any time; the search goes on.
        if (Texts_equal(input_line, "isready")) Write_text("readyok \n\n");
        break;
    }
  }
  Read_clock(s.clock);
  if (control.abort_time > 0 && s.clock.elapsed > control.abort_time) control.stop = 1;
  if (Past_deadline(control, s.clock.clock_now)) control.stop = 1;
#ifdef TALVEX_FUZZ
  if (s.clock.elapsed > FUZZ_MAX_ITERATION_SECONDS) control.stop = 1;
#endif
  control.poll_count = 0;
  control.quiesce_count = 0;
}

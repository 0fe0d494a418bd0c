// A UCI engine run as a child process, driven line by line with timings:
// the native engine or the `talvex` command under node.
import { spawn } from 'node:child_process';
import { performance } from 'node:perf_hooks';

export class Session {
  constructor(command, args = []) {
    this.child = spawn(command, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    this.lines = [];
    this.out = '';
    this.err = '';
    this.times = [];  // performance.now() at which each line arrived
    this.waiters = [];
    this.exited = new Promise((resolve) => this.child.on('exit', (code, signal) => resolve(signal ? 128 : code)));
    this.child.stdout.setEncoding('latin1');
    this.child.stderr.setEncoding('latin1');
    let partial = '';
    this.child.stdout.on('data', (text) => {
      const now = performance.now();
      this.out += text;
      const parts = (partial + text).split('\n');
      partial = parts.pop();
      for (const line of parts) {
        this.lines.push(line);
        this.times.push(now);
      }
      this.#wake();
    });
    this.child.stderr.on('data', (text) => (this.err += text));
    this.child.stdin.on('error', () => {});  // the engine may have gone
  }

  send(text) {
    this.child.stdin.write(text);
    return performance.now();
  }

  close() {
    this.child.stdin.end();
  }

  // The index of the first line from `from` on that starts with `prefix`;
  // rejects after `timeout` ms.
  waitFor(prefix, from = 0, timeout = 30000) {
    return new Promise((resolve, reject) => {
      const check = () => {
        for (let i = from; i < this.lines.length; i++) if (this.lines[i].startsWith(prefix)) return resolve(i), true;
        return false;
      };
      if (check()) return;
      const timer = setTimeout(() => reject(new Error(`no "${prefix}" within ${timeout} ms`)), timeout);
      this.waiters.push(() => check() && (clearTimeout(timer), true));
    });
  }

  // Time from `sent` to the first line starting with `prefix` after line `from`.
  async answerTime(prefix, from, sent, timeout = 5000) {
    const index = await this.waitFor(prefix, from, timeout);
    return this.times[index] - sent;
  }

  kill() {
    this.child.kill('SIGKILL');
  }

  #wake() {
    this.waiters = this.waiters.filter((check) => !check());
  }
}

// Runs the engine on the whole of `input` and collects its output and exit
// code. The input ends at once, or with `until` only once a line starting
// with it has come: the end of input would end a search as "stop" does.
// With `keepInput` it never ends: the engine must end by itself.
export async function run(command, args, input, { until = null, keepInput = false, timeout = 60000 } = {}) {
  const session = new Session(command, args);
  session.send(input);
  if (until) await session.waitFor(until, 0, timeout);
  if (!keepInput) session.close();
  let timer;
  const code = await Promise.race([
    session.exited,
    new Promise((resolve) => (timer = setTimeout(() => resolve('timeout'), timeout))),
  ]);
  clearTimeout(timer);
  if (code === 'timeout') session.kill();
  // The last output may come after the exit event.
  await new Promise((resolve) => (session.child.stdout.readableEnded ? resolve() : session.child.stdout.on('end', resolve)));
  return { out: session.out, err: session.err, code };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[(sorted.length - 1) >> 1];
}

// Talvex, a UCI chess engine as WebAssembly, behind the interface of a Worker.

/** One line of the engine's output, without its line end. */
export interface TalvexMessageEvent {
  readonly data: string;
}

export interface TalvexOptions {
  /** Where the worker script lies (browser only); by default beside the module. */
  workerUrl?: string | URL;
}

export declare class Talvex {
  constructor(options?: TalvexOptions);
  /** Called with every line the engine writes. */
  onmessage: ((event: TalvexMessageEvent) => void) | null;
  /** Called when the engine's worker fails (for example, it could not load). */
  onerror: ((error: Error) => void) | null;
  /** Called once when the engine has ended: its exit code, or null after terminate(). */
  onexit: ((code: number | null) => void) | null;
  /** The exit code once the engine has ended ("quit" ends it with 1), else null. */
  readonly exitCode: number | null;
  /**
   * True when lines reach the engine while it searches (node, or a
   * cross-origin isolated page); false when they wait for the search's end.
   */
  readonly shared: boolean;
  /** Sends one UCI line, for example "go depth 10"; its line end is added. */
  postMessage(line: string): void;
  /** Stops the engine at once, wherever it is. */
  terminate(): void;
}

export default Talvex;

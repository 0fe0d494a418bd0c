// The page to play Talvex: a board (cm-chessboard), the rules and the game
// record (chess.js), and the engine (the talvex package's browser module,
// served beside this file as /talvex.mjs).
import { Chess } from './vendor/chess.js/chess.js';
import { BORDER_TYPE, Chessboard, COLOR, FEN, INPUT_EVENT_TYPE } from './vendor/cm-chessboard/src/Chessboard.js';
import { MARKER_TYPE, Markers } from './vendor/cm-chessboard/src/extensions/markers/Markers.js';
import {
  PROMOTION_DIALOG_RESULT_TYPE,
  PromotionDialog,
} from './vendor/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js';
import { Talvex } from './talvex.mjs';

const $ = (id) => document.getElementById(id);

// What the engine does now: nothing, a move for the game, or an analysis.
// Lines other than "stop" and "isready" are sent only while it is idle: during
// a search the engine reads and drops them.
class EngineDriver {
  constructor(onLine, onProblem) {
    this.engine = new Talvex();
    this.shared = this.engine.shared;
    this.search = null;  // { kind, fen, cancelled, onInfo, onBest }
    this.waiting = [];   // actions for when the engine is idle and ready
    this.ready = false;
    this.engine.onmessage = (event) => {
      onLine(event.data);
      this.#receive(event.data);
    };
    this.engine.onerror = (error) => onProblem(`The engine failed: ${error.message}`);
    this.engine.onexit = (code) => {
      if (code !== null) onProblem(`The engine has ended (exit code ${code}). Reload the page to start it again.`);
    };
    this.onReady = null;
    this.engine.postMessage('uci');
    // The engine sets up its evaluation at the first isready.
    this.engine.postMessage('isready');
  }

  // Runs `action` once no search runs (at once if none does).
  whenIdle(action) {
    if (this.ready && !this.search) action();
    else this.waiting.push(action);
  }

  // Searches the game `moves` (UCI) from the start with `go`; the handlers get
  // each iteration's report and the best move.
  start(kind, game, go, onInfo, onBest) {
    this.whenIdle(() => {
      const moves = game.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ''));
      this.search = { kind, fen: game.fen(), cancelled: false, onInfo, onBest };
      this.engine.postMessage(`position startpos${moves.length ? ' moves ' + moves.join(' ') : ''}`);
      this.engine.postMessage(go);
    });
  }

  // Ends the search now (its best move is then dropped when `cancel`).
  stop(cancel) {
    if (!this.search) return;
    if (cancel) this.search.cancelled = true;
    this.engine.postMessage('stop');
  }

  send(line) {
    this.whenIdle(() => this.engine.postMessage(line));
  }

  #receive(line) {
    if (line.startsWith('readyok') && !this.ready) {
      this.ready = true;
      if (this.onReady) this.onReady();
      this.#runWaiting();
    } else if (line.startsWith('info') && this.search && !this.search.cancelled) {
      const info = parseInfo(line);
      if (info) this.search.onInfo(info, this.search.fen);
    } else if (line.startsWith('bestmove')) {
      const search = this.search;
      this.search = null;
      if (search && !search.cancelled) search.onBest(line.split(/\s+/)[1], search.fen);
      this.#runWaiting();
    }
  }

  #runWaiting() {
    while (this.waiting.length > 0 && !this.search) this.waiting.shift()();
  }
}

// The figures of an "info" line with a principal variation.
function parseInfo(line) {
  const words = line.split(/\s+/).filter(Boolean);
  const pvAt = words.indexOf('pv');
  if (pvAt < 0) return null;
  const info = { pv: words.slice(pvAt + 1) };
  for (let i = 1; i < pvAt; i++) {
    const word = words[i];
    if (word === 'depth' || word === 'nodes' || word === 'nps' || word === 'seldepth') info[word] = Number(words[++i]);
    else if (word === 'score') {
      info.scoreKind = words[++i];
      info.score = Number(words[++i]);
    }
  }
  return info;
}

// A score from the side to move's view, shown from White's.
function formatScore(info, fen) {
  if (info.scoreKind === undefined) return '–';
  const sign = fen.split(' ')[1] === 'w' ? 1 : -1;
  const value = info.score * sign;
  if (info.scoreKind === 'mate') return value > 0 ? `White mates in ${value}` : `Black mates in ${-value}`;
  return (value >= 0 ? '+' : '') + (value / 100).toFixed(2);
}

function uciToSan(fen, uciMoves) {
  const board = new Chess(fen);
  const san = [];
  for (const uci of uciMoves) {
    try {
      san.push(board.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] }).san);
    } catch {
      break;
    }
  }
  const [, colour, , , , number] = fen.split(' ');
  return san
    .map((move, i) => {
      const white = (colour === 'w') === (i % 2 === 0);
      const n = Number(number) + Math.floor((i + (colour === 'b' ? 1 : 0)) / 2);
      if (white) return `${n}. ${move}`;
      return i === 0 ? `${n}… ${move}` : move;
    })
    .join(' ');
}

function showProblem(text) {
  const box = $('unsupported');
  box.hidden = false;
  box.className = 'problem';
  box.textContent = text;
  $('status').textContent = text;
}

// The page cannot work without these; say so instead of showing a dead board.
function missingFeature() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
  if (typeof Worker !== 'function') return 'Web Workers';
  if (typeof TextDecoder !== 'function') return 'TextDecoder';
  return null;
}

function main() {
  const missing = missingFeature();
  if (missing) {
    showProblem(`This browser lacks ${missing}, which Talvex needs to run here. Try a current Chrome, Firefox, Safari or Edge.`);
    $('panel').hidden = true;
    return;
  }

  const game = new Chess();
  let userColour = 'w';
  let thinking = false;  // the engine is choosing its move
  let analysing = false;

  const board = new Chessboard($('board'), {
    position: FEN.start,
    assetsUrl: './vendor/cm-chessboard/assets/',
    style: { borderType: BORDER_TYPE.frame, pieces: { file: 'pieces/standard.svg' }, animationDuration: 150 },
    extensions: [{ class: Markers }, { class: PromotionDialog }],
  });

  const driver = new EngineDriver(
    (line) => window.dispatchEvent(new CustomEvent('talvex-line', { detail: line })),
    (text) => showProblem(text),
  );

  if (!driver.shared) {
    const note = $('isolation');
    note.hidden = false;
    note.textContent = 'This page is not cross-origin isolated, so the engine cannot read "stop" while it thinks: ' +
      'its moves end by their time, and open-ended analysis is off.';
  }

  function showThinking(info, fen) {
    if (info.depth !== undefined) $('think-depth').textContent = String(info.depth);
    $('think-score').textContent = formatScore(info, fen);
    if (info.nodes !== undefined) $('think-nodes').textContent = info.nodes.toLocaleString('en');
    if (info.nps !== undefined) $('think-nps').textContent = `${info.nps.toLocaleString('en')} nodes/s`;
    $('think-pv').textContent = uciToSan(fen, info.pv);
  }

  function clearThinking() {
    for (const id of ['think-depth', 'think-score', 'think-nodes', 'think-nps', 'think-pv']) $(id).textContent = '–';
    $('think-best').textContent = '';
  }

  function result() {
    if (game.isCheckmate()) return game.turn() === 'w' ? '0-1' : '1-0';
    if (game.isDraw() || game.isStalemate() || game.isThreefoldRepetition() || game.isInsufficientMaterial()) {
      return '1/2-1/2';
    }
    return '*';
  }

  function updatePgn() {
    const white = userColour === 'w' ? 'You' : 'Talvex';
    const black = userColour === 'w' ? 'Talvex' : 'You';
    game.setHeader('Event', 'Game against Talvex');
    game.setHeader('Site', location.host || 'local');
    game.setHeader('Date', new Date().toISOString().slice(0, 10).replaceAll('-', '.'));
    game.setHeader('White', white);
    game.setHeader('Black', black);
    game.setHeader('Result', result());
    $('pgn').value = game.pgn();
  }

  function updateStatus() {
    let text;
    if (game.isCheckmate()) text = `Checkmate: ${game.turn() === userColour ? 'Talvex wins' : 'you win'}.`;
    else if (game.isStalemate()) text = 'Stalemate: a draw.';
    else if (game.isThreefoldRepetition()) text = 'Threefold repetition: a draw.';
    else if (game.isInsufficientMaterial()) text = 'Insufficient material: a draw.';
    else if (game.isDraw()) text = 'Fifty-move rule: a draw.';
    else if (analysing) text = 'Talvex is analysing the position.';
    else if (thinking) text = 'Talvex is thinking…';
    else if (!driver.ready) text = 'Loading the engine…';
    else text = `Your move (${userColour === 'w' ? 'White' : 'Black'})${game.inCheck() ? ': check!' : '.'}`;
    $('status').textContent = text;
    $('take-back').disabled = game.history().length === 0;
    $('analyse').disabled = !driver.shared || analysing || thinking || game.isGameOver();
    $('stop').disabled = !analysing && !(thinking && driver.shared);
    updatePgn();
  }

  function refresh() {
    board.removeMarkers();
    const last = game.history({ verbose: true }).at(-1);
    if (last) {
      board.addMarker(MARKER_TYPE.square, last.from);
      board.addMarker(MARKER_TYPE.square, last.to);
    }
    updateInput();
    updateStatus();
  }

  function updateInput() {
    board.disableMoveInput();
    if (driver.ready && !thinking && !analysing && !game.isGameOver() && game.turn() === userColour) {
      board.enableMoveInput(onInput, userColour === 'w' ? COLOR.white : COLOR.black);
    }
  }

  function engineMove() {
    if (game.isGameOver() || game.turn() === userColour) return;
    thinking = true;
    clearThinking();
    refresh();
    driver.start('move', game, `go movetime ${$('movetime').value}`, showThinking, (best) => {
      thinking = false;
      if (best && best !== '0000') {
        try {
          game.move({ from: best.slice(0, 2), to: best.slice(2, 4), promotion: best[4] });
        } catch {
          showProblem(`Talvex answered an illegal move: ${best}`);
        }
      }
      board.setPosition(game.fen(), true);
      refresh();
    });
  }

  function onInput(event) {
    switch (event.type) {
      case INPUT_EVENT_TYPE.moveInputStarted: {
        const moves = game.moves({ square: event.squareFrom, verbose: true });
        for (const m of moves) board.addMarker(MARKER_TYPE.dot, m.to);
        return moves.length > 0;
      }
      case INPUT_EVENT_TYPE.validateMoveInput: {
        board.removeMarkers(MARKER_TYPE.dot);
        const legal = game.moves({ square: event.squareFrom, verbose: true }).filter((m) => m.to === event.squareTo);
        if (legal.length === 0) return false;
        if (legal[0].promotion) {
          board.showPromotionDialog(event.squareTo, userColour === 'w' ? COLOR.white : COLOR.black, (choice) => {
            if (choice.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
              game.move({ from: event.squareFrom, to: event.squareTo, promotion: choice.piece.charAt(1) });
            }
            board.setPosition(game.fen(), true);
            refresh();
            engineMove();
          });
          return true;
        }
        game.move({ from: event.squareFrom, to: event.squareTo });
        // Castling and en passant move a second piece: the board follows the game.
        event.chessboard.state.moveInputProcess.then(() => {
          board.setPosition(game.fen(), true);
          refresh();
          engineMove();
        });
        return true;
      }
      case INPUT_EVENT_TYPE.moveInputCanceled:
        board.removeMarkers(MARKER_TYPE.dot);
        return undefined;
      default:
        return undefined;
    }
  }

  // Drops a search in progress: its move is not played.
  function abandonSearch() {
    if (thinking || analysing) driver.stop(true);
    thinking = false;
    analysing = false;
  }

  function newGame() {
    abandonSearch();
    userColour = $('side').value;
    game.reset();
    driver.send('ucinewgame');
    board.setOrientation(userColour === 'w' ? COLOR.white : COLOR.black);
    board.setPosition(game.fen(), true);
    clearThinking();
    refresh();
    engineMove();
  }

  function takeBack() {
    abandonSearch();
    game.undo();
    // Back to a position where it is the player's turn.
    if (game.turn() !== userColour) game.undo();
    board.setPosition(game.fen(), true);
    clearThinking();
    refresh();
    engineMove();
  }

  function analyse() {
    if (thinking || analysing || game.isGameOver()) return;
    analysing = true;
    clearThinking();
    refresh();
    driver.start('analysis', game, 'go infinite', showThinking, (best, fen) => {
      analysing = false;
      if (best && best !== '0000') $('think-best').textContent = `Best: ${uciToSan(fen, [best])}`;
      refresh();
    });
  }

  function stop() {
    // During a move the engine then plays the best it has found.
    if (analysing || thinking) driver.stop(false);
  }

  async function copyPgn() {
    const text = $('pgn').value;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      $('pgn').select();
      document.execCommand('copy');
    }
    $('copied').textContent = 'Copied.';
    setTimeout(() => ($('copied').textContent = ''), 2000);
  }

  $('new-game').addEventListener('click', newGame);
  $('side').addEventListener('change', newGame);
  $('take-back').addEventListener('click', takeBack);
  $('analyse').addEventListener('click', analyse);
  $('stop').addEventListener('click', stop);
  $('copy-pgn').addEventListener('click', copyPgn);
  window.addEventListener('pagehide', () => driver.engine.terminate());

  driver.onReady = () => {
    refresh();
    engineMove();
  };
  refresh();
  // For tests and the console: the game and the engine behind the page.
  window.talvexPage = { game, driver, board };
}

try {
  main();
} catch (error) {
  showProblem(`The page could not start: ${error.message}`);
}

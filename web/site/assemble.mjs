// Puts the page together: node web/site/assemble.mjs PACKAGE_DIR SITE_DIR
// copies the page, the talvex package's browser files (talvex.mjs at the top,
// as the page and other pages import it), the board and rules packages from
// web/node_modules, their licences, and writes licenses.html listing them.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const modules = path.join(here, '..', 'node_modules');
const [packageDir, site] = process.argv.slice(2);
if (!packageDir || !site) {
  console.error('usage: node web/site/assemble.mjs PACKAGE_DIR SITE_DIR');
  process.exit(2);
}

const copy = (from, to) => fs.cpSync(from, path.join(site, to), { recursive: true });

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
for (const file of ['index.html', 'app.mjs', 'style.css']) copy(path.join(here, file), file);
for (const file of ['talvex.mjs', 'input_queue.mjs', 'talvex-worker.js', 'talvex-engine.js', 'talvex-engine.wasm']) {
  copy(path.join(packageDir, file), file);
}

// What the page bundles from npm, with the licence each is under.
const bundled = [
  { name: 'cm-chessboard', use: 'the board', files: ['src', 'assets'] },
  { name: 'chess.js', use: 'the rules and the PGN', files: ['dist/esm/chess.js'], flat: true },
];
const rows = [];
for (const b of bundled) {
  const dir = path.join(modules, b.name);
  const meta = JSON.parse(fs.readFileSync(path.join(dir, 'package.json'), 'utf8'));
  for (const f of b.files) copy(path.join(dir, f), path.join('vendor', b.name, b.flat ? path.basename(f) : f));
  copy(path.join(dir, 'LICENSE'), path.join('vendor', b.name, 'LICENSE'));
  rows.push({ name: b.name, version: meta.version, license: meta.license, use: b.use, text: `vendor/${b.name}/LICENSE` });
}
const talvex = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8'));
rows.unshift({ name: 'talvex', version: talvex.version, license: talvex.license, use: 'the engine (WebAssembly)',
               text: fs.existsSync(path.join(packageDir, 'LICENSE')) ? 'LICENSE.txt' : null });
if (rows[0].text) fs.copyFileSync(path.join(packageDir, 'LICENSE'), path.join(site, 'LICENSE.txt'));

const escape = (s) => String(s).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const table = rows
  .map((r) => `<tr><td>${escape(r.name)}</td><td>${escape(r.version)}</td><td>${escape(r.use)}</td>` +
              `<td>${r.text ? `<a href="${escape(r.text)}">${escape(r.license)}</a>` : escape(r.license)}</td></tr>`)
  .join('\n    ');
fs.writeFileSync(path.join(site, 'licenses.html'), `<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><title>Licences</title><link rel="icon" href="data:,"><link rel="stylesheet" href="style.css"></head>
<body>
  <h1>Licences</h1>
  <p>What this page is made of, and the licence of each part.</p>
  <table>
    <tr><th>Package</th><th>Version</th><th>For</th><th>Licence</th></tr>
    ${table}
  </table>
  <p><a href="./">Back to the game</a></p>
</body>
</html>
`);
fs.writeFileSync(path.join(site, 'licenses.json'), JSON.stringify(rows.map(({ text, ...r }) => r), null, 2) + '\n');
console.log(rows.map((r) => `${r.name} ${r.version}: ${r.license}`).join('\n'));

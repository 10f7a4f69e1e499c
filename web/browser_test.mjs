// Opens the browser build in headless Chromium, starts a run with the keyboard, plays on with
// fingers (Chromium's touch emulation through the DevTools protocol: real touch events on the
// canvas), takes a screenshot and checks that the game drew itself, that the fingers moved the
// hero, jumped and paused as the game's own state reports, and that the page reported no error.
// Usage: node web/browser_test.mjs WEB_DIR SHOT.png   (playwright-core found through NODE_PATH)
import { createServer } from 'node:http';
import { readFile, writeFile, access } from 'node:fs/promises';
import { constants as fsc } from 'node:fs';
import { createRequire } from 'node:module';
import { extname, join, normalize, delimiter } from 'node:path';
import { inflateSync } from 'node:zlib';

const [webDir, shotPath] = process.argv.slice(2);
if (!webDir || !shotPath) {
  console.error('usage: browser_test.mjs WEB_DIR SHOT.png');
  process.exit(2);
}
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(root) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    if (path.startsWith('..')) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(join(root, path || 'index.html'));
      res.writeHead(200, { 'Content-Type': TYPES[extname(path || 'index.html')] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

async function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      try { await access(p, fsc.X_OK); return p; } catch { /* next */ }
    }
  }
  throw new Error('chromium not found on PATH (apt-get install chromium)');
}

// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + data[9]);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, px };
}

// How much of the picture is drawn: the share of pixels that are not near-black, and the
// number of distinct colours (a blank or error page has one or two).
function picture(png) {
  const colours = new Set();
  let lit = 0;
  const n = png.width * png.height;
  for (let i = 0; i < n; i++) {
    const o = i * png.channels;
    const r = png.px[o], g = png.px[o + 1], b = png.px[o + 2];
    if (r + g + b > 60) lit++;
    if (colours.size < 5000) colours.add((r << 16) | (g << 8) | b);
  }
  return { lit: lit / n, colours: colours.size };
}

// The game's state as its probe reports it (WebProbe): screen, hero, held actions, touch layer.
const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._bm_probe())));

// A point of the game's window (its drawn picture's pixels) in the page's CSS pixels.
async function toPage(page, state, px) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + px[0] * r.w / state.out[0], y: r.y + px[1] * r.h / state.out[1] };
}

// Plays the running dungeon by touch: the stick walks the hero (right, or left when it cannot
// go right), a second finger jumps while the first keeps walking, lifting both lets go of
// everything, and the pause button pauses. Returns the faults found.
async function playByTouch(page, cdp) {
  const faults = [];
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, id) => p && { x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })
      .filter(Boolean),
  });
  let s = await probe(page);
  if (!s.touch_mode || !s.touch || !s.touch.shown || !s.hero) {
    return [`no touch layer over a dungeon (touch mode ${s.touch_mode}, screen "${s.screen}")`];
  }
  const rest = await toPage(page, s, s.touch.stick_rest);
  const jump = await toPage(page, s, s.touch.buttons.jump);
  // Slides a finger from the stick's rest toward `sign` and holds it there. The dungeon is a new
  // one each time: a wall may stand beside the start or a monster knock the hero back, so the
  // walk counts when the hero got that way of where it stood or ran that way at any moment.
  const walk = async (sign, action) => {
    const x0 = s.hero.x;
    const reach = await toPage(page, s, [s.touch.stick_rest[0] + sign * s.touch.stick_radius * 0.8,
                                         s.touch.stick_rest[1]]);
    await touch('touchStart', [rest]);
    for (let i = 1; i <= 4; i++) {
      await touch('touchMove', [{ x: rest.x + (reach.x - rest.x) * i / 4, y: rest.y }]);
      await page.waitForTimeout(30);
    }
    let furthest = 0, ran = false;
    for (let i = 0; i < 16; i++) {
      await page.waitForTimeout(50);
      s = await probe(page);
      furthest = Math.max(furthest, sign * (s.hero.x - x0));
      ran = ran || sign * s.hero.vx > 1;
    }
    console.log(`touch: stick held ${s.touch.stick}, actions ${s.held.join(' ')}, hero x ${x0.toFixed(1)} -> ` +
                `${s.hero.x.toFixed(1)} (furthest ${furthest.toFixed(1)} px ${action}, ran ${ran})`);
    if (!s.held.includes(action)) faults.push(`the stick finger does not hold ${action}`);
    return { moved: furthest > 8 || ran, reach, action };
  };
  let w = await walk(1, 'move_right');
  if (!w.moved) {
    await touch('touchEnd', []);
    await page.waitForTimeout(150);
    s = await probe(page);
    w = await walk(-1, 'move_left');
  }
  if (!w.moved) faults.push('the stick walked the hero neither right nor left');
  const reach = w.reach;
  const y0 = s.hero.y;
  let highest = y0, left = false;
  await touch('touchStart', [reach, jump]);
  for (let i = 0; i < 12; i++) {
    await page.waitForTimeout(50);
    s = await probe(page);
    highest = Math.min(highest, s.hero.y);
    left = left || !s.hero.on_floor;
    if (i === 2 && !s.held.includes('jump')) faults.push('the jump finger does not hold jump');
    if (i === 2 && !s.held.includes(w.action)) faults.push('the second finger let go of the stick');
  }
  console.log(`touch: jump lifted the hero from y ${y0.toFixed(1)} to ${highest.toFixed(1)}, left the floor ${left}`);
  if (!(highest < y0 - 6) || !left) faults.push('the jump button did not lift the hero');
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  s = await probe(page);
  if (s.held.length) faults.push('actions still held after every finger lifted: ' + s.held.join(' '));
  if (s.touch.stick) faults.push('the stick is still held after every finger lifted');
  const pause = await toPage(page, s, s.touch.buttons.pause);
  await touch('touchStart', [pause]);
  await page.waitForTimeout(100);
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  s = await probe(page);
  console.log(`touch: pause button -> screen "${s.screen}", paused ${s.paused}, layer shown ${s.touch && s.touch.shown}`);
  if (s.screen !== 'pause' || !s.paused) faults.push('the pause button did not open the pause screen');
  if (s.touch && s.touch.shown) faults.push('the touch layer shows over the pause screen');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  s = await probe(page);
  if (s.screen !== '' || (s.touch && !s.touch.shown)) faults.push('resuming did not bring the touch layer back');
  return faults;
}

// Title to the new-hero screen, down to "Enter the dungeon", then the tutorial's three pages;
// the hero is left where it starts, so the fingers find it there.
const KEYS = (process.env.BM_WEB_KEYS ||
              'Enter,Enter,Enter,Enter,ArrowDown,Enter,wait,Enter,Enter,Enter,wait').split(',');

// One visit: the title, a new hero, the dungeon by keys and fingers, then a reload that
// continues the run. Returns the faults found and whether the hero died meanwhile.
async function visit(browser, url) {
  const errors = [];
  const page = await browser.newPage({ viewport: { width: 1280, height: 742 } });
  try {
    // A touch screen the page reports from the start, as a phone's browser does.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    page.on('pageerror', (e) => errors.push('page error: ' + e.message));
    page.on('crash', () => errors.push('the page crashed'));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push('console error: ' + m.text());
      else if (process.env.BM_WEB_VERBOSE) console.log('page: ' + m.text());
    });
    page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
    await page.goto(url);
    await page.waitForFunction(() => window.framesDrawn > 0, null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.firstFrameAt);
    console.log(`first frame drawn ${Math.round(firstFrame)} ms after the page started loading`);
    await page.waitForFunction(() => window.framesDrawn > 30, null, { timeout: 30000 });
    const soundState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext)
                                                 ? Module.SDL2.audioContext.state : 'none');
    const audioAtStart = await soundState();
    // The music is not in the preloaded package: the title's track arrives from music/.
    const musicFaults = [];
    const musicPlays = async (what) => {
      for (let i = 0; i < 50; ++i) {
        const m = (await probe(page)).music;
        if (m && m.track && m.playing) return m.track;
        await page.waitForTimeout(100);
      }
      const m = (await probe(page)).music;
      musicFaults.push(`no music ${what} (track "${m && m.track}")`);
      return '';
    };
    const titleTrack = await musicPlays('on the title');
    await page.click('#canvas');
    for (const k of KEYS) {
      if (k === 'wait') { await page.waitForTimeout(1500); continue; }
      const [key, hold] = k.split(':');
      await page.keyboard.down(key);
      await page.waitForTimeout(hold ? Number(hold) : 80);
      await page.keyboard.up(key);
      await page.waitForTimeout(400);
    }
    await page.waitForTimeout(1000);
    const levelTrack = await musicPlays('in the dungeon');
    console.log(`music: "${titleTrack}" on the title, "${levelTrack}" in the dungeon, fetched beside the page`);
    const touchFaults = await playByTouch(page, cdp);
    const after = await probe(page);
    const died = after.screen === 'death' || !!(after.hero && after.hero.hp <= 0);
    const frames = await page.evaluate(() => window.framesDrawn);
    const stopped = await page.evaluate(() => !document.getElementById('status').hidden &&
                                               document.getElementById('status').textContent);
    const shot = await page.locator('#canvas').screenshot();
    await writeFile(shotPath, shot);
    const pic = picture(decodePng(shot));
    const stored = await page.evaluate(() => Module.savesStored || 0);
    // Browsers start sound suspended; the first key or click must have resumed it.
    const audio = await soundState();
    console.log(`frames ${frames}, lit ${(pic.lit * 100).toFixed(1)} %, colours ${pic.colours}, ` +
                `save write-backs ${stored}, sound ${audioAtStart} -> ${audio}, screenshot ${shotPath}`);
    // A reload finds the run in the browser's storage and the title's first choice continues it.
    const saved = () => page.evaluate(() => FS.analyzePath('/brindlemoor/saves/campaign.json').exists);
    const savedBefore = await saved();
    await page.reload();
    await page.waitForFunction(() => window.framesDrawn > 30, null, { timeout: 60000 });
    const savedAfter = await saved();
    await page.click('#canvas');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(2000);
    const again = shotPath.replace(/\.png$/, '') + '-reloaded.png';
    const shot2 = await page.locator('#canvas').screenshot();
    await writeFile(again, shot2);
    const pic2 = picture(decodePng(shot2));
    console.log(`after a reload: campaign saved ${savedBefore} -> ${savedAfter}, lit ${(pic2.lit * 100).toFixed(1)} %, ` +
                `screenshot ${again}`);
    const faults = [...errors, ...touchFaults, ...musicFaults];
    if (audio !== 'running') faults.push(`the sound is ${audio} after the first keys`);
    if (!savedBefore) faults.push('starting a run wrote no campaign.json');
    if (!savedAfter) faults.push('the campaign did not survive a reload');
    if (pic2.lit < 0.05 || pic2.colours < 16) faults.push('the canvas looks blank after the reload');
    if (stopped) faults.push('status line shows: ' + stopped);
    if (pic.lit < 0.05 || pic.colours < 16) faults.push('the canvas looks blank');
    return { faults, died };
  } catch (e) {
    return { faults: [...errors, e.message.split('\n')[0]], died: false };
  } finally {
    await page.close();
  }
}

async function main() {
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await chromium.launch({
    executablePath: await findChromium(),
    headless: true,
    chromiumSandbox: !isRoot,  // Chromium refuses to start as root with its sandbox on
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  let code = 1;
  try {
    // Each visit plays a new dungeon: a hero killed by its monsters before the checks were done
    // says nothing of the page, so such a visit is played once more.
    for (let attempt = 1; ; ++attempt) {
      const { faults, died } = await visit(browser, url);
      if (died && attempt < 2) {
        console.log('the hero died before the checks were done; a second visit, in a new dungeon');
        continue;
      }
      for (const f of faults) console.log('FAIL ' + f);
      code = faults.length ? 1 : 0;
      console.log(code ? '0 passed, 1 failed' : '1 passed, 0 failed');
      break;
    }
  } catch (e) {
    console.log('FAIL ' + e.message.split('\n')[0]);
    console.log('0 passed, 1 failed');
    code = 1;
  } finally {
    await browser.close();
    server.close();
  }
  return code;
}

main().then((c) => process.exit(c), (e) => { console.error(e); process.exit(1); });

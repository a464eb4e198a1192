// The browser build played in the system's headless Chromium: the page starts and draws the
// HUD and the ship, a finger dragged on the canvas flies the ship and lets sound start, a
// hidden page stops playing, saves and holds its sound, and progress survives a reload. These
// play the main scene directly (?scene=main): a fresh page would start in the first-play
// tutorial, which clears the store of an unfinished lesson on a reload. Needs build/web (make
// web); scripts/web-test.sh runs it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { resolve } from 'node:path';
import { servePage, startBrowser, openGame, waitForLine, decodePng } from './driver.mjs';

const shotDir = resolve(process.env.LODESTAR_WEB_SHOTS || new URL('../build/web-test', import.meta.url).pathname);
const FirstFrame = /first frame at (\d+) ms/;
const StartTimeoutMs = 30000;

let server, chromium;
before(async () => {
  await mkdir(shotDir, { recursive: true });
  server = await servePage();
  chromium = await startBrowser();
});
after(async () => {
  await chromium?.close();
  server?.close();
});

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const shipPosition = (page) =>
  page.evaluate(() => Module.ccall('lodestar_object_position', 'string', ['string'], ['Ship']))
    .then((text) => text.split(' ').map(Number));
const storeInt = (page, key) =>
  page.evaluate((k) => Module.ccall('lodestar_store_int', 'number', ['string'], [k]), key);
const audioStates = (page) =>
  page.evaluate(() => Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state));
const savedStore = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('lodestar.store') || '{}'));

// Share of the pixels of a box that are bright (any channel over 170): text, lit hulls and
// flames are; the dark sky and its few stars are mostly not.
function brightShare(image, x0, y0, x1, y1) {
  let bright = 0, all = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x, ++all)
      if (Math.max(...image.at(x, y)) > 170) ++bright;
  return bright / all;
}

// Distinct colours in a box, coarsely binned: a blank canvas has one or two.
function colourCount(image, x0, y0, x1, y1) {
  const seen = new Set();
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) seen.add(image.at(x, y).map((c) => c >> 4).join());
  return seen.size;
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

const framesRun = (page) => page.evaluate(() => Module.ccall('lodestar_frames_run', 'number', [], []));
// The page's visibility as the browser sets it when the tab goes to the background and back.
// Headless Chromium keeps sending animation frames to a hidden page, which is what the game
// must not play on.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
async function waitFor(what, check, timeoutMs = 3000) {
  for (let waited = 0; !(await check()); waited += 100) {
    assert.ok(waited < timeoutMs, what);
    await sleep(100);
  }
}

test('the page starts, draws the HUD and the ship, and a dragged finger flies the ship and starts the sound', async () => {
  const { page, lines } = await openGame(chromium.browser, `${server.url}?scene=main&seed=7`);
  try {
    await waitForLine(lines, FirstFrame, StartTimeoutMs);
    // The HUD's entry animations settle and the camera ends its approach on the ship; on a
    // slow machine the browser's frames come late, so the picture is taken again until the
    // ship is in the middle (or the time is up and the checks below say what is missing). The
    // start flies the camera to the exit teleport and back first, on real time.
    // The bright shares of the HUD band along the top, of the middle (the ship, which the
    // camera keeps there) and of the darkest tenth below the HUD outside the ship's band, the
    // empty space to compare with (what lies around the dock moves with the camera).
    const shares = (img) => {
      const { width, height } = img;
      const r = Math.round(width * 0.08);
      const bands = [0.2, 0.3, 0.6, 0.7, 0.8, 0.9];
      return {
        hud: brightShare(img, 0, 0, width, Math.round(height * 0.15)),
        ship: brightShare(img, width / 2 - r, height / 2 - r, width / 2 + r, height / 2 + r),
        sky: Math.min(...bands.map((y) =>
          brightShare(img, 0, Math.round(height * y), width, Math.round(height * (y + 0.1))))),
      };
    };
    const drawn = ({ hud, ship, sky }) => hud > 0.02 && hud > sky * 3 && ship > 0.05 && ship > sky * 5;
    // A bright middle alone is not the ship: the fly-over passes the bright exit teleport.
    let image, seen;
    for (let waited = 0; ; waited += 500) {
      await sleep(waited === 0 ? 1500 : 500);
      image = decodePng(await page.screenshot({ path: `${shotDir}/game.png` }));
      seen = shares(image);
      if (drawn(seen) || waited >= 20000) break;
    }
    const { width, height } = image;
    assert.ok(colourCount(image, 0, 0, width, height) > 40, 'the canvas is not blank');
    const { hud, ship, sky } = seen;
    // The HUD: wallets, level bar and buttons along the top.
    assert.ok(hud > 0.02 && hud > sky * 3, `HUD drawn (bright share ${hud.toFixed(3)}, sky ${sky.toFixed(3)})`);
    // The ship: the camera keeps it in the middle of the screen.
    assert.ok(ship > 0.05 && ship > sky * 5, `ship drawn (bright share ${ship.toFixed(3)})`);

    // Browsers hold sound back until a gesture; the first touch lets it start.
    assert.deepEqual(await audioStates(page), ['suspended'], 'one sound context, waiting for a gesture');

    const start = await shipPosition(page);
    assert.equal(start.length, 3, 'the ship is in the scene');
    // A finger pressed low on the screen and dragged up is the joystick pushed forward.
    const client = await page.createCDPSession();
    const x = width / 2, y = height * 0.75;
    await touch(client, 'touchStart', [{ x, y, id: 1 }]);
    for (let i = 1; i <= 10; ++i) {
      await touch(client, 'touchMove', [{ x, y: y - i * 12, id: 1 }]);
      await sleep(30);
    }
    await sleep(1500);
    const held = await shipPosition(page);
    await touch(client, 'touchEnd', []);
    const moved = Math.hypot(held[0] - start[0], held[2] - start[2]);
    assert.ok(moved > 2, `the ship flew under the finger (${moved.toFixed(2)} units)`);
    for (let waited = 0; (await audioStates(page))[0] !== 'running'; waited += 100) {
      assert.ok(waited < 3000, `sound did not start after the touch: ${await audioStates(page)}`);
      await sleep(100);
    }
    await page.screenshot({ path: `${shotDir}/after-drag.png` });
    assert.ok(!lines.some((l) => l.startsWith('page error')), lines.join('\n'));
  } finally {
    await page.close();
  }
});

test('progress earned in the page is there again after a reload', async () => {
  // The built-in pilot plays until the first sale has been committed to the page's storage.
  const { page, lines } = await openGame(chromium.browser, `${server.url}?scene=main&autopilot&seed=7`);
  try {
    await waitForLine(lines, FirstFrame, StartTimeoutMs);
    let saved = {};
    for (let waited = 0; !(saved.TotalCurrency?.int > 0); waited += 1000) {
      assert.ok(waited < 150000, `no sale committed within 150 s; the log:\n${lines.slice(-20).join('\n')}`);
      await sleep(1000);
      saved = await savedStore(page);
    }
    const earned = saved.TotalCurrency.int;

    // Reloaded without the pilot, nothing earns: the game starts from what was kept.
    lines.length = 0;
    await page.goto(`${server.url}?scene=main`, { waitUntil: 'load' });
    await waitForLine(lines, FirstFrame, StartTimeoutMs);
    const loaded = await storeInt(page, 'TotalCurrency');
    assert.ok(loaded >= earned, `kept ${loaded} of the ${earned} earned before the reload`);
    await sleep(1000);
    assert.ok((await savedStore(page)).TotalCurrency.int >= earned, 'the saved progress stays');
    await page.screenshot({ path: `${shotDir}/reloaded.png` });
  } finally {
    await page.close();
  }
});

test('a hidden page plays no frame, has saved what the game holds and holds its sound; shown again it plays on', async () => {
  const { page, lines } = await openGame(chromium.browser, `${server.url}?scene=main&autopilot&seed=7`);
  try {
    await waitForLine(lines, FirstFrame, StartTimeoutMs);
    const client = await page.createCDPSession();
    await touch(client, 'touchStart', [{ x: 270, y: 700, id: 1 }]);
    await touch(client, 'touchEnd', []);
    await waitFor('sound started by the tap', async () => (await audioStates(page))[0] === 'running');
    await sleep(2000); // the pilot flies and mines

    await setHidden(page, true);
    await waitForLine(lines, /page hidden: paused and saved/, 3000);
    const frames = await framesRun(page);
    const where = await shipPosition(page);
    await sleep(1000);
    assert.equal(await framesRun(page), frames, 'no frame played while hidden');
    assert.deepEqual(await shipPosition(page), where, 'the ship stands still while hidden');
    await waitFor('sound held while hidden', async () => (await audioStates(page))[0] === 'suspended');
    const saved = await savedStore(page);
    for (const key of ['TotalCurrency', 'Currency', 'Tickets'])
      assert.equal(saved[key]?.int ?? 0, await storeInt(page, key), `${key} saved as the game holds it`);

    await setHidden(page, false);
    await waitFor('frames played again once shown', async () => (await framesRun(page)) > frames + 10);
    await waitFor('sound given back once shown', async () => (await audioStates(page))[0] === 'running');
    assert.ok(!lines.some((l) => l.startsWith('page error')), lines.join('\n'));
  } finally {
    await page.close();
  }
});

test('a second tab of the game takes over the saves and the first tells its player it no longer saves', async () => {
  const first = await openGame(chromium.browser, `${server.url}?scene=main&seed=7`);
  let second;
  try {
    await waitForLine(first.lines, FirstFrame, StartTimeoutMs);
    second = await openGame(chromium.browser, `${server.url}?scene=main&seed=7`);
    await waitForLine(second.lines, FirstFrame, StartTimeoutMs);
    // The new tab hid the first one (paused); the player goes back to it.
    await first.page.bringToFront();
    await waitForLine(first.lines, /progress is not being saved: the game was opened in another tab/, 5000);
    await sleep(500);
    await first.page.screenshot({ path: `${shotDir}/older-tab.png` });
    assert.ok(!second.lines.some((l) => l.includes('not being saved')), second.lines.join('\n'));
  } finally {
    await second?.page.close();
    await first.page.close();
  }
});

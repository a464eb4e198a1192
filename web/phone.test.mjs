// The browser build as a phone meets it, in the system's headless Chromium: the download comes
// compressed and is kept for later, so the page opens and plays again with the network gone;
// the HUD keeps out of a notch's safe-area insets in portrait and landscape; a tapped button
// vibrates only while the Vibration switch is on; the settings offer no Quit. Each test runs
// on a browser profile of its own. Needs build/web (make web); scripts/web-test.sh runs it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { servePage, startBrowser, waitForLine, pageDir } from './driver.mjs';

const shotDir = resolve(process.env.LODESTAR_WEB_SHOTS || new URL('../build/web-test', import.meta.url).pathname);
const FirstFrame = /first frame at (\d+) ms/;
const StartTimeoutMs = 30000;
const WireLimit = 1.6e6; // bytes on the wire for a fresh load

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const framesRun = (page) => page.evaluate(() => Module.ccall('lodestar_frames_run', 'number', [], []));

async function waitFor(what, check, timeoutMs = 5000) {
  for (let waited = 0; !(await check()); waited += 100) {
    assert.ok(waited < timeoutMs, what);
    await sleep(100);
  }
}

// A fresh browser and server around `body(context)`; both end whatever happens.
async function withGame(body, dir = pageDir) {
  await mkdir(shotDir, { recursive: true });
  const server = await servePage(dir);
  const chromium = await startBrowser();
  try {
    await body({ server, browser: chromium.browser });
  } finally {
    await chromium.close();
    await server.close();
  }
}

async function openPage(browser, url, { viewport, beforeLoad } = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  if (viewport) await page.setViewport(viewport);
  const client = await page.createCDPSession();
  if (beforeLoad) await beforeLoad(page, client);
  await page.goto(url, { waitUntil: 'load' });
  await waitForLine(lines, FirstFrame, StartTimeoutMs);
  return { page, lines, client };
}

// A UI element's box in CSS pixels from the top left of the page, or null when it is not shown.
async function uiBox(page, path) {
  const [text, cssW, cssH] = await page.evaluate((p) =>
    [Module.ccall('lodestar_ui_rect', 'string', ['string'], [p]), innerWidth, innerHeight], path);
  if (!text) return null;
  const [x, y, w, h, screenW, screenH] = text.split(' ').map(Number);
  const sx = cssW / screenW, sy = cssH / screenH;
  return { left: x * sx, top: (screenH - y - h) * sy, right: (x + w) * sx, bottom: (screenH - y) * sy };
}

async function tap(page, client, path) {
  const box = await uiBox(page, path);
  assert.ok(box, `${path} is shown`);
  const point = { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2, id: 1 };
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await sleep(80);
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const ShopButton = 'Hud/SafeArea/Tickets/ShopButton';
const TicketsClose = 'Overlays/TicketsPanel/Window/Close';
const NoInternet = 'Overlays/TicketsPanel/Window/FreeTicket/Button/NoInternet';
const FreeTicketClaim = 'Overlays/TicketsPanel/Window/FreeTicket/Button/Claim';
// A store whose tickets lesson is behind it: the HUD shows the tickets button from the start.
const TicketsShown = { TutorialTicket: { int: 1 } };

test('a fresh load comes compressed and is kept: a reload with the network gone opens and plays from the cache', async () => {
  await withGame(async ({ server, browser }) => {
    const responses = new Map(); // file name -> its response headers
    const { page, lines } = await openPage(browser, `${server.url}?scene=main&seed=7`, {
      beforeLoad: async (page, client) => {
        await page.evaluateOnNewDocument((store) => {
          if (!localStorage.getItem('lodestar.store')) localStorage.setItem('lodestar.store', JSON.stringify(store));
        }, TicketsShown);
        await client.send('Network.enable');
        client.on('Network.responseReceived', ({ response }) => {
          const name = new URL(response.url).pathname.split('/').pop();
          responses.set(name, Object.fromEntries(Object.entries(response.headers).map(([k, v]) => [k.toLowerCase(), v])));
        });
      },
    });
    // The service worker keeps the build once it has installed.
    await waitFor('the service worker took over the page', () =>
      page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 15000);
    for (const name of ['lodestar.wasm', 'lodestar.data', 'lodestar.js']) {
      const headers = responses.get(name);
      assert.ok(headers, `${name} was fetched`);
      assert.equal(headers['content-encoding'], 'br', `${name} sent as brotli`);
      assert.match(headers['cache-control'], /immutable/, `${name} kept under its versioned address`);
    }
    assert.equal(responses.get('lodestar.wasm')['content-type'], 'application/wasm');
    const wire = server.sent.reduce((sum, r) => sum + r.bytes, 0);
    assert.ok(wire < WireLimit, `${wire} bytes on the wire (the page, the game and what the worker keeps)`);
    assert.ok(server.sent.filter((r) => /lodestar\.wasm/.test(r.url)).length === 1, 'the program is sent once');

    await server.close(); // the network is gone: nothing answers any more
    lines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await waitForLine(lines, FirstFrame, StartTimeoutMs);
    const frames = await framesRun(page);
    await waitFor('the game plays on from the cache', async () => (await framesRun(page)) > frames + 30);
    // The free ticket cannot learn the time: no kept answer stands in for the network's.
    const client = await page.createCDPSession();
    await tap(page, client, ShopButton);
    await waitFor('the tickets panel opened', async () => (await uiBox(page, TicketsClose)) !== null);
    await sleep(3000); // past the first tries of the time request
    assert.ok(await uiBox(page, NoInternet), 'the free ticket says there is no internet');
    assert.equal(await uiBox(page, FreeTicketClaim), null, 'no claim without the time');
    await page.screenshot({ path: `${shotDir}/offline.png` });
    assert.ok(!lines.some((l) => l.startsWith('page error')), lines.join('\n'));
  });
});

// The page's build version (the page stamps it into its script).
const pageBuild = (page) => page.evaluate(() => build);
const keptBuilds = (page) => page.evaluate(() => caches.keys());

test('a new build on the server replaces the kept one on the next visit', async () => {
  // A copy of the build that can be changed under the running server.
  const dir = await mkdtemp(join(tmpdir(), 'lodestar-build-'));
  try {
    await cp(pageDir, dir, { recursive: true });
    await withGame(async ({ server, browser }) => {
      const first = await openPage(browser, `${server.url}?scene=main&seed=7`);
      const old = await pageBuild(first.page);
      await waitFor('the first build is kept', async () =>
        JSON.stringify(await keptBuilds(first.page)) === JSON.stringify([`lodestar-${old}`]) &&
        (await first.page.evaluate(() => navigator.serviceWorker.controller?.state)) === 'activated', 15000);

      // A new build arrives: its page and worker name a new version (sent without compression).
      const next = old.split('').reverse().join('');
      for (const name of ['index.html', 'sw.js']) {
        const text = await readFile(join(dir, name), 'utf8');
        await writeFile(join(dir, name), text.replaceAll(old, next));
        await rm(join(dir, `${name}.br`));
        await rm(join(dir, `${name}.gz`));
      }
      // The visit after it still starts from the kept build; the browser's check for a new
      // worker (asked here at once: headless Chromium leaves a page's own request pending) stores
      // the new build and drops the old one...
      await first.page.close();
      const second = await openPage(browser, `${server.url}?scene=main&seed=7`);
      assert.equal(await pageBuild(second.page), old, 'the second visit starts from the kept build');
      await second.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await waitFor('the new build replaced the kept one', async () =>
        JSON.stringify(await keptBuilds(second.page)) === JSON.stringify([`lodestar-${next}`]), 15000);
      await second.page.close();
      // ...and the visit after that plays the new build.
      const third = await openPage(browser, `${server.url}?scene=main&seed=7`);
      assert.equal(await pageBuild(third.page), next);
    }, dir);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test('the HUD keeps inside the safe-area insets of a notched phone, in portrait and turned to landscape', async () => {
  const phones = [
    { name: 'portrait', viewport: { width: 390, height: 844 }, insets: { top: 47, left: 0, bottom: 34, right: 0 } },
    { name: 'landscape', viewport: { width: 844, height: 390 }, insets: { top: 0, left: 47, bottom: 21, right: 47 } },
  ];
  const hud = ['Hud/SafeArea/SettingsButton', 'Hud/SafeArea/MiniMapButton', 'Hud/SafeArea/Currency'];
  await withGame(async ({ server, browser }) => {
    const viewport = (phone) => ({ ...phone.viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const { page, client } = await openPage(browser, `${server.url}?scene=main&seed=7`, {
      viewport: viewport(phones[0]),
      beforeLoad: (_, c) => c.send('Emulation.setSafeAreaInsetsOverride', { insets: phones[0].insets }),
    });
    for (const phone of phones) {
      // Turning the phone: a new page size and new insets; the HUD re-fits within a check.
      await client.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets });
      await page.setViewport(viewport(phone));
      // The first picture waits for the scene's opening look at the last gate to end.
      await sleep(phone === phones[0] ? 4000 : 1500);
      const { width, height } = phone.viewport;
      const inside = { left: phone.insets.left, top: phone.insets.top,
                       right: width - phone.insets.right, bottom: height - phone.insets.bottom };
      for (const path of hud) {
        const box = await uiBox(page, path);
        assert.ok(box, `${phone.name}: ${path} is shown`);
        const slack = 0.5; // CSS pixels of rounding
        assert.ok(box.left >= inside.left - slack && box.top >= inside.top - slack &&
                  box.right <= inside.right + slack && box.bottom <= inside.bottom + slack,
                  `${phone.name}: ${path} at ${JSON.stringify(box)} lies inside ${JSON.stringify(inside)}`);
      }
      await page.screenshot({ path: `${shotDir}/notch-${phone.name}.png` });
    }
  });
});

test('a tapped button vibrates while the Vibration switch is on, and not at all when it is off', async () => {
  const cases = [
    { name: 'on', stored: null, vibrates: true },
    { name: 'off', stored: 0, vibrates: false },
  ];
  await withGame(async ({ server, browser }) => {
    for (const c of cases) {
      const { page, client } = await openPage(browser, `${server.url}?scene=main&seed=7`, {
        beforeLoad: (p) => p.evaluateOnNewDocument((store) => {
          window.vibrations = [];
          Object.defineProperty(navigator, 'vibrate', {
            configurable: true, value: (pattern) => { window.vibrations.push(pattern); return true; } });
          localStorage.clear();
          localStorage.setItem('lodestar.store', JSON.stringify(store));
        }, c.stored === null ? TicketsShown : { ...TicketsShown, Vibration: { int: c.stored } }),
      });
      try {
        await tap(page, client, ShopButton);
        await waitFor(`${c.name}: the tickets panel opened`, async () => (await uiBox(page, TicketsClose)) !== null);
        await tap(page, client, TicketsClose);
        await waitFor(`${c.name}: the tickets panel closed`, async () => (await uiBox(page, TicketsClose)) === null);
        await sleep(300);
        const vibrations = await page.evaluate(() => window.vibrations);
        if (c.vibrates) {
          assert.ok(vibrations.length > 0, 'the close button asked for a vibration');
          for (const pattern of vibrations)
            assert.ok(Array.isArray(pattern) && pattern.length > 0 && pattern.every((ms) => ms >= 0 && ms <= 2000),
                      `a short pattern: ${JSON.stringify(pattern)}`);
        } else {
          assert.deepEqual(vibrations, [], 'nothing vibrates with the switch off');
        }
      } finally {
        await page.close();
      }
    }
  });
});

test('the settings pop-up offers no Quit in the browser', async () => {
  await withGame(async ({ server, browser }) => {
    const { page, client } = await openPage(browser, `${server.url}?scene=main&seed=7`);
    await tap(page, client, 'Hud/SafeArea/SettingsButton');
    const card = 'Popups/SettingsPopup/Panel/Card';
    await waitFor('the settings pop-up opened', async () => (await uiBox(page, `${card}/Resume`)) !== null);
    assert.equal(await uiBox(page, `${card}/Quit`), null, 'no Quit control');
  });
});

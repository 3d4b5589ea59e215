<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::BodeScene</name>
    <message>
        <source>modulo tagliato sotto %1</source>
        <translation>magnitude cut below %1</translation>
    </message>
    <message>
        <source>amplificatore ideale</source>
        <translation>ideal amplifier</translation>
    </message>
    <message>
        <source>amplificatore reale</source>
        <translation>real amplifier</translation>
    </message>
    <message>
        <source>   con l&apos;amplificatore reale</source>
        <translation>   with the real amplifier</translation>
    </message>
    <message>
        <source>instabile con questo amplificatore</source>
        <translation>unstable with this amplifier</translation>
    </message>
    <message>
        <source>circuito instabile: K = 1 + RB/RA non è minore di 4</source>
        <translation>unstable circuit: K = 1 + RB/RA is not less than 4</translation>
    </message>
    <message>
        <source>nessun diagramma con questi valori</source>
        <translation>no plot with these values</translation>
    </message>
    <message>
        <source>Ritardo di gruppo massimo: %1 a %2; con questo amplificatore %3 a %4</source>
        <translation>Largest group delay: %1 at %2; with this amplifier %3 at %4</translation>
    </message>
    <message>
        <source>Ritardo di gruppo massimo: %1 a %2</source>
        <translation>Largest group delay: %1 at %2</translation>
    </message>
    <message>
        <source>Ritardo di gruppo massimo; con questo amplificatore %1 a %2</source>
        <translation>Largest group delay; with this amplifier %1 at %2</translation>
    </message>
    <message>
        <source>Scarto massimo rispetto a ngspice: %1 dB, %2°</source>
        <translation>Largest deviation from ngspice: %1 dB, %2°</translation>
    </message>
    <message>
        <source>Questo circuito: nessun diagramma con questi valori</source>
        <translation>This circuit: no plot with these values</translation>
    </message>
    <message>
        <source>Questo circuito: fo = %1, instabile (K = 1 + RB/RA non è minore di 4)</source>
        <translation>This circuit: fo = %1, unstable (K = 1 + RB/RA is not less than 4)</translation>
    </message>
    <message>
        <source>Questo circuito: fo = %1, B = %2, Q = %3, A = %4</source>
        <translation>This circuit: fo = %1, B = %2, Q = %3, A = %4</translation>
    </message>
    <message>
        <source>Con questo amplificatore: instabile</source>
        <translation>With this amplifier: unstable</translation>
    </message>
    <message>
        <source>Con questo amplificatore: fo = %1, B = %2, A = %3</source>
        <translation>With this amplifier: fo = %1, B = %2, A = %3</translation>
    </message>
    <message>
        <source>GBW minimo per un errore di fo sotto l&apos;1 %: %1</source>
        <translation>Smallest GBW for an fo error below 1 %: %1</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::FormBode</name>
    <message>
        <source>  (reale %1)</source>
        <translation>  (real %1)</translation>
    </message>
    <message>
        <source>Diagramma di Bode</source>
        <translation>Bode plot</translation>
    </message>
    <message>
        <source>Amplificatore reale</source>
        <translation>Real amplifier</translation>
    </message>
    <message>
        <source>GBW dell&apos;amplificatore in Hz</source>
        <translation>GBW of the amplifier in Hz</translation>
    </message>
    <message>
        <source>guadagno ad anello aperto A0</source>
        <translation>open-loop gain A0</translation>
    </message>
    <message>
        <source>Amplificatore</source>
        <translation>Amplifier</translation>
    </message>
    <message>
        <source>Fissa curva</source>
        <translation>Pin curve</translation>
    </message>
    <message>
        <source>Togli curve fissate</source>
        <translation>Remove pinned curves</translation>
    </message>
    <message>
        <source>Vista intera</source>
        <translation>Full view</translation>
    </message>
    <message>
        <source>Rotella: ingrandisce attorno al puntatore; trascinamento: sposta</source>
        <translation>Wheel: zooms about the pointer; drag: pans</translation>
    </message>
    <message>
        <source>Ritardo di gruppo</source>
        <translation>Group delay</translation>
    </message>
    <message>
        <source>τg = −dφ/dω sotto il diagramma, con il suo massimo</source>
        <translation>τg = −dφ/dω under the plot, with its maximum</translation>
    </message>
    <message>
        <source>fase</source>
        <translation>phase</translation>
    </message>
    <message>
        <source>Circuito: %1</source>
        <translation>Circuit: %1</translation>
    </message>
    <message>
        <source>Diagramma di Bode: %1</source>
        <translation>Bode plot: %1</translation>
    </message>
    <message>
        <source>Modulo in dB (nero) e fase in gradi (rosso) da fo/100 a 100·fo, su scala logaritmica, con i marcatori fo, f1 e f2 e la linea a −3 dB.</source>
        <translation>Magnitude in dB (black) and phase in degrees (red) from fo/100 to 100·fo on a logarithmic scale, with the fo, f1 and f2 markers and the −3 dB line.</translation>
    </message>
    <message>
        <source> Tratteggiato: con l&apos;amplificatore reale (GBW %1, A0 %2).</source>
        <translation> Dashed: with the real amplifier (GBW %1, A0 %2).</translation>
    </message>
    <message>
        <source>Il diagramma è vuoto: questo circuito non ha una curva da disegnare.</source>
        <translation>The plot is empty: this circuit has no curve to draw.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::FormTime</name>
    <message>
        <source>Risposta nel tempo</source>
        <translation>Time response</translation>
    </message>
    <message>
        <source>Gradino</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Impulso</source>
        <translation>Impulse</translation>
    </message>
    <message>
        <source>Treno d&apos;onda</source>
        <translation>Tone burst</translation>
    </message>
    <message>
        <source>Poli e zeri</source>
        <translation>Poles and zeros</translation>
    </message>
    <message>
        <source>cicli del treno d&apos;onda</source>
        <translation>cycles of the tone burst</translation>
    </message>
    <message>
        <source>automatico</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>intervallo di tempo in secondi</source>
        <translation>time span in seconds</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Cicli del treno d&apos;onda</source>
        <translation>Burst cycles</translation>
    </message>
    <message>
        <source>Intervallo [s]</source>
        <translation>Span [s]</translation>
    </message>
    <message>
        <source>Uscita per un gradino unitario, un impulso di area unitaria e un treno d&apos;onda di ampiezza 1 a fo, calcolate esattamente dai poli (fratti semplici), con l&apos;amplificatore reale.</source>
        <translation>Output for a unit step, an impulse of unit area and a tone burst of amplitude 1 at fo, computed exactly from the poles (partial fractions), with the real amplifier.</translation>
    </message>
    <message>
        <source>Uscita per un gradino unitario, un impulso di area unitaria e un treno d&apos;onda di ampiezza 1 a fo, calcolate esattamente dai poli (fratti semplici).</source>
        <translation>Output for a unit step, an impulse of unit area and a tone burst of amplitude 1 at fo, computed exactly from the poles (partial fractions).</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::TimePlot</name>
    <message>
        <source>Il grafico è vuoto: questo circuito non ha una risposta da disegnare.</source>
        <translation>The plot is empty: this circuit has no response to draw.</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::TimeScene</name>
    <message>
        <source>Risposta al gradino unitario</source>
        <translation>Unit step response</translation>
    </message>
    <message>
        <source>Risposta all&apos;impulso unitario</source>
        <translation>Unit impulse response</translation>
    </message>
    <message>
        <source>Treno d&apos;onda a fo</source>
        <translation>Tone burst at fo</translation>
    </message>
    <message>
        <source>Poli e zeri</source>
        <translation>Poles and zeros</translation>
    </message>
    <message>
        <source>Nessun circuito: premi «Calcola Vo/Vi» nella finestra principale.</source>
        <translation>No circuit: press “Calculate Vo/Vi” in the main window.</translation>
    </message>
    <message>
        <source>nessuna risposta con questi valori</source>
        <translation>no response with these values</translation>
    </message>
    <message numerus="yes">
        <source>%n cicli a %1, ampiezza 1 V</source>
        <translation>
            <numerusform>%n cycle at %1, amplitude 1 V</numerusform>
            <numerusform>%n cycles at %1, amplitude 1 V</numerusform>
        </translation>
    </message>
    <message>
        <source>instabile: l&apos;uscita esce da ogni scala entro questo intervallo</source>
        <translation>unstable: the output leaves every scale within this span</translation>
    </message>
    <message>
        <source>Picco: %1 V a %2</source>
        <translation>Peak: %1 V at %2</translation>
    </message>
    <message>
        <source>instabile: l&apos;uscita cresce come e^(σt), σ = %1</source>
        <translation>unstable: the output grows as e^(σt), σ = %1</translation>
    </message>
    <message>
        <source>instabile: poli sull&apos;asse immaginario, l&apos;oscillazione non si smorza</source>
        <translation>unstable: poles on the imaginary axis, the oscillation does not die out</translation>
    </message>
    <message>
        <source>oltre l&apos;intervallo mostrato</source>
        <translation>beyond the span shown</translation>
    </message>
    <message>
        <source>Assestamento all&apos;1 %: %1</source>
        <translation>Settling to 1 %: %1</translation>
    </message>
    <message>
        <source>Assestamento allo %1 %: %2</source>
        <translation>Settling to %1 %: %2</translation>
    </message>
    <message>
        <source>Polo: %1</source>
        <translation>Pole: %1</translation>
    </message>
    <message>
        <source>ω0 = %1 rad/s, Q = %2 (instabile)</source>
        <translation>ω0 = %1 rad/s, Q = %2 (unstable)</translation>
    </message>
    <message>
        <source>Al crescere di K i poli passano l&apos;asse immaginario a K = %1 (ω = %2 rad/s)</source>
        <translation>As K grows the poles cross the imaginary axis at K = %1 (ω = %2 rad/s)</translation>
    </message>
    <message>
        <source>Nuvola: %1 circuiti della prova di tolleranza, %2 instabili (in rosso)</source>
        <translation>Cloud: %1 circuits of the tolerance run, %2 unstable (in red)</translation>
    </message>
</context>
</TS>

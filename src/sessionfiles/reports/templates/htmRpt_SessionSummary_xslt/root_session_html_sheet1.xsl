<?xml version="1.0" encoding="UTF-8"?>
<!-- Summary page of the session summary: the rows of the workbook's summary
     sheet with the document's totals and averages. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <!-- A student's answer to one question. -->
  <xsl:key name="answer" match="student/qr/q" use="concat(generate-id(../..), '|', @id)"/>

  <xsl:variable name="session" select="/ROOT/SESSION"/>
  <xsl:variable name="questions" select="$session/QUESTIONS/question"/>
  <xsl:variable name="columns" select="$session/TITLE/Hdr/col[position() &lt;= 3]"/>
  <xsl:variable name="students" select="$session/STUDENTS/student[$columns]"/>
  <xsl:variable name="width" select="6 + count($questions)"/>

  <xsl:template name="legend">
    <xsl:param name="class" select="'legend'"/>
    <xsl:param name="text"/>
    <td class="{$class}" colspan="6"><xsl:value-of select="$text"/></td>
  </xsl:template>

  <xsl:template name="count">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <td class="count"><xsl:value-of select="$label"/></td>
    <td class="countvalue"><xsl:value-of select="$value"/></td>
    <td></td>
  </xsl:template>

  <xsl:template name="questionHeaders">
    <xsl:for-each select="$questions">
      <td class="xl94"><a href="sheet{position() + 1}.htm#RANGE!A1"><xsl:value-of select="@name"/></a></td>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="resultRow">
    <xsl:param name="label"/>
    <xsl:param name="d" select="'-'"/>
    <xsl:param name="e" select="'-'"/>
    <xsl:param name="f" select="'-'"/>
    <xsl:param name="attribute"/>
    <xsl:param name="class" select="'stat'"/>
    <tr>
      <td></td><td></td>
      <td class="label"><xsl:value-of select="$label"/></td>
      <td class="statyellow"><xsl:value-of select="$d"/></td>
      <td class="{$class}"><xsl:value-of select="$e"/></td>
      <td class="{$class}"><xsl:value-of select="$f"/></td>
      <xsl:for-each select="$questions">
        <td class="{$class}"><xsl:value-of select="@*[name() = $attribute]"/></td>
      </xsl:for-each>
    </tr>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <head>
        <meta name="Generator" content="Tallomir"/>
        <link rel="File-List" href="filelist.xml"/>
        <link rel="Stylesheet" href="stylesheet.css"/>
        <title><xsl:value-of select="concat($session/TITLE/@NAME, '- Summary')"/></title>
      </head>
      <body>
        <table border="0" cellpadding="0" cellspacing="0">
          <col width="242"/><col width="95"/><col width="136"/>
          <col width="65"/><col width="65"/><col width="65"/>
          <xsl:for-each select="$questions">
            <xsl:choose>
              <xsl:when test="position() = 1"><col width="143"/></xsl:when>
              <xsl:when test="position() &lt;= 3"><col width="123"/></xsl:when>
              <xsl:otherwise><col width="108"/></xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
          <tr><td class="title" colspan="{$width}"><a name="RANGE!A1"></a><xsl:value-of select="concat($session/TITLE/@NAME, '- Summary')"/></td></tr>
          <tr><td class="course" colspan="{$width}"><xsl:value-of select="$session/TITLE/SESSION"/></td></tr>
          <tr><td class="dateline" colspan="{$width}"><xsl:value-of select="$session/TITLE/sdate"/></td></tr>
          <tr><td class="spacer" colspan="{$width}">&#160;</td></tr>
          <tr>
            <xsl:call-template name="count">
              <xsl:with-param name="label" select="'Number of Students in Course'"/>
              <xsl:with-param name="value" select="$session/@cCount"/>
            </xsl:call-template>
            <xsl:call-template name="legend"><xsl:with-param name="class" select="'legendhead'"/><xsl:with-param name="text" select="'Legend'"/></xsl:call-template>
          </tr>
          <tr>
            <xsl:call-template name="count">
              <xsl:with-param name="label" select="'Number of Students in Session'"/>
              <xsl:with-param name="value" select="$session/@sCount"/>
            </xsl:call-template>
            <xsl:call-template name="legend"><xsl:with-param name="text" select="'(NR) = No response'"/></xsl:call-template>
          </tr>
          <tr>
            <xsl:call-template name="count">
              <xsl:with-param name="label" select="'Total Questions'"/>
              <xsl:with-param name="value" select="$session/@qcnt"/>
            </xsl:call-template>
            <xsl:call-template name="legend"><xsl:with-param name="text" select="'AP = Anonymous Polling'"/></xsl:call-template>
          </tr>
          <tr>
            <xsl:call-template name="count">
              <xsl:with-param name="label" select="'Questions Deleted'"/>
              <xsl:with-param name="value" select="$session/@qdcnt"/>
            </xsl:call-template>
            <xsl:call-template name="legend"><xsl:with-param name="text" select="'Average % = Based only on students who responded to this question'"/></xsl:call-template>
          </tr>
          <tr><td></td><td></td><td></td><td class="legend" colspan="6">&#160;</td></tr>
          <tr><td></td><td></td><td></td><td class="legendbold" colspan="6">Color coding applies if a correct answer is selected</td></tr>
          <tr><td></td><td></td><td></td><td class="legend" colspan="6"><span class="font11">Bold Red</span> = incorrect</td></tr>
          <tr><td></td><td></td><td></td><td class="legendlast" colspan="6">Black = correct</td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr><td colspan="{$width}">&#160;</td></tr>
          <tr>
            <td></td><td></td><td></td>
            <td class="band" colspan="3">Session Scores</td>
            <xsl:if test="$questions">
              <td class="band" colspan="{count($questions)}">Question Results</td>
            </xsl:if>
          </tr>
          <tr>
            <td></td><td></td><td></td>
            <td class="header">Total</td><td class="header">Perform</td><td class="header">Partic</td>
            <xsl:call-template name="questionHeaders"/>
          </tr>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Number of Responses'"/><xsl:with-param name="attribute" select="'tresp'"/>
          </xsl:call-template>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Start Time'"/><xsl:with-param name="attribute" select="'strtTime'"/>
          </xsl:call-template>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Stop Time'"/><xsl:with-param name="attribute" select="'stopTime'"/>
          </xsl:call-template>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Possible Points'"/><xsl:with-param name="attribute" select="'possiblePoints'"/>
            <xsl:with-param name="d" select="$session/@pp"/><xsl:with-param name="e" select="$session/@perf"/>
            <xsl:with-param name="f" select="$session/@part"/>
          </xsl:call-template>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Average Points'"/><xsl:with-param name="attribute" select="'AveragePoints'"/>
            <xsl:with-param name="d" select="$session/@avgTotal"/><xsl:with-param name="e" select="$session/@avgPerf"/>
            <xsl:with-param name="f" select="$session/@avgPart"/>
          </xsl:call-template>
          <xsl:call-template name="resultRow">
            <xsl:with-param name="label" select="'Average %'"/><xsl:with-param name="attribute" select="'AveragePercentage'"/>
            <xsl:with-param name="d" select="$session/@avgTotalPercentage"/><xsl:with-param name="e" select="$session/@avgPerfPercentage"/>
            <xsl:with-param name="f" select="$session/@avgPartPercentage"/>
          </xsl:call-template>
          <xsl:if test="$students">
            <tr>
              <xsl:for-each select="$columns"><td class="header"><xsl:value-of select="@n"/></td></xsl:for-each>
              <xsl:if test="count($columns) &lt; 3"><td class="header"></td></xsl:if><xsl:if test="count($columns) &lt; 2"><td class="header"></td></xsl:if>
              <td class="header">Total</td><td class="header">Perform</td><td class="header">Partic</td>
              <xsl:call-template name="questionHeaders"/>
            </tr>
            <xsl:for-each select="$students">
              <xsl:variable name="student" select="."/>
              <tr>
                <xsl:for-each select="$columns">
                  <xsl:variable name="field" select="substring-after(@attrib, '@')"/>
                  <td class="cell"><xsl:value-of select="$student/@*[name() = $field]"/></td>
                </xsl:for-each>
                <xsl:if test="count($columns) &lt; 3"><td class="cell"></td></xsl:if><xsl:if test="count($columns) &lt; 2"><td class="cell"></td></xsl:if>
                <td class="total"><xsl:value-of select="@Total"/></td>
                <td class="xl106"><xsl:value-of select="@Perform"/></td>
                <td class="xl106"><xsl:value-of select="@Partic"/></td>
                <xsl:variable name="owner" select="generate-id()"/>
                <xsl:for-each select="$questions">
                  <xsl:variable name="answer" select="key('answer', concat($owner, '|', @id))"/>
                  <xsl:variable name="marked" select="normalize-space(@CorrectAnswer) != '' and ($answer/@score = '(NR)' or $answer/@icr = '0')"/>
                  <td>
                    <xsl:attribute name="class">
                      <xsl:choose><xsl:when test="$marked">xl107</xsl:when><xsl:otherwise>xl106</xsl:otherwise></xsl:choose>
                    </xsl:attribute>
                    <xsl:value-of select="$answer/@score"/>
                  </td>
                </xsl:for-each>
              </tr>
            </xsl:for-each>
          </xsl:if>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
